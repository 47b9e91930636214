/*
 * Computes pseudo-inverses from a singular value decomposition and tests a matrix for
 * near-singularity. Both inverses first build a cut_decomposition, whose kept indices alone enter
 * their sums, so singular input gives a finite answer.
 */
#include "matrix/pinv.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/matrix_utils.h"
#include "matrix/svd.h"

namespace velquor {

namespace {

// The decomposition a = U W V' and the singular values beyond the threshold, which alone take
// part; the rest count as zero.
struct cut_decomposition {
    row_matrix u;
    std::vector<double> w;
    row_matrix v;
    std::vector<std::size_t> kept;

    explicit cut_decomposition(const row_matrix& a) : u(a) {
        svd(u, w, v);
        // The threshold is relative to w[0], the first value svd returns. With w = {4, 1e-15} it
        // is about 8.9e-14, so only index 0 is kept; an all-zero input gives threshold 0, keeps
        // nothing, and yields an all-zero inverse.
        const double threshold = std::fabs(w[0]) * 2.220446049250313e-14;
        for (std::size_t k = 0; k < w.size(); ++k)
            if (w[k] > threshold || w[k] < -threshold) kept.push_back(k);
    }
};

}  // namespace

row_matrix moore_penrose_inverse(const row_matrix& a) {
    const cut_decomposition d(a);
    const row_matrix& u = d.u;
    const std::vector<double>& w = d.w;
    const row_matrix& v = d.v;
    const std::size_t m = u.size();
    const std::size_t n = w.size();

    row_matrix result = new_matrix(n, m);
    for (std::size_t i = 0; i < n; ++i) {
        const std::vector<double>& vi = v[i];
        for (std::size_t j = 0; j < m; ++j) {
            const std::vector<double>& uj = u[j];
            double sum = 0.0;
            // Entry (i, j) of V W+ U', summed over the kept indices only.
            for (std::size_t k : d.kept) sum += (uj[k] * vi[k]) / w[k];
            result[i][j] = sum;
        }
    }
    return result;
}

row_matrix gram_pseudo_inverse(const row_matrix& a) {
    const cut_decomposition d(a);
    const std::size_t n = d.w.size();
    const std::size_t kept = d.kept.size();

    // Columns of V over their singular values, so that 1/s^2 is never formed on its own.
    row_matrix scaled = new_matrix(n, kept);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t c = 0; c < kept; ++c) scaled[i][c] = d.v[i][d.kept[c]] / d.w[d.kept[c]];
    row_matrix result = new_matrix(n, n);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) {
            double sum = 0.0;
            for (std::size_t c = 0; c < kept; ++c) sum += scaled[i][c] * scaled[j][c];
            result[i][j] = sum;
        }
    return result;
}

bool is_near_singular(const row_matrix& a) {
    row_matrix u = a;
    std::vector<double> w;
    row_matrix v;
    svd(u, w, v);
    // Takes w.back() as the smallest and w.front() as the largest value, in svd's order. The floor
    // of 1 makes the bound absolute when the largest value is below 1: w = {1e-3, 1e-12} gives
    // bound 1e-8 and returns true.
    return w.back() <= 1e-8 * std::max(w.front(), 1.0);
}

}  // namespace velquor
