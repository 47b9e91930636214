#include "matrix/pinv.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "addin/matrix_utils.h"
#include "matrix/svd.h"

row_matrix moore_penrose_inverse(const row_matrix& a) {
    row_matrix u = a;
    std::vector<double> w;
    row_matrix v;
    svd(u, w, v);
    const std::size_t m = u.size();
    const std::size_t n = w.size();
    const double threshold = std::fabs(w[0]) * 2.220446049250313e-14;

    // Only the singular values beyond the threshold take part; the rest count as zero.
    std::vector<std::size_t> kept;
    for (std::size_t k = 0; k < n; ++k)
        if (w[k] > threshold || w[k] < -threshold) kept.push_back(k);

    row_matrix result = new_matrix(n, m);
    for (std::size_t i = 0; i < n; ++i) {
        const std::vector<double>& vi = v[i];
        for (std::size_t j = 0; j < m; ++j) {
            const std::vector<double>& uj = u[j];
            double sum = 0.0;
            for (std::size_t k : kept) sum += (uj[k] * vi[k]) / w[k];
            result[i][j] = sum;
        }
    }
    return result;
}

bool is_near_singular(const row_matrix& a) {
    row_matrix u = a;
    std::vector<double> w;
    row_matrix v;
    svd(u, w, v);
    return w.back() <= 1e-8 * std::max(w.front(), 1.0);
}
