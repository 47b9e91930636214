/*
 * Finds an m x m rotation for the row-normalised loadings N by repeated singular value
 * decompositions. Each pass rotates N by the current R, builds H from the rotated loadings and
 * their column sums of squares, projects H back as G = N'H, and takes U V' from G's decomposition
 * as the next R. The sum of G's singular values is compared from pass to pass to decide when to
 * stop.
 */
#include "multivariate/factor/factor_rotation.h"

#include <cmath>
#include <vector>

#include "core/matrix_utils.h"
#include "matrix/svd.h"

namespace velquor {

namespace {

constexpr int k_max_decompositions = 50;

// a (r x s) times b (s x t).
void multiply(const row_matrix& a, const row_matrix& b, row_matrix& out) {
    const std::size_t r = a.size(), s = b.size(), t = b[0].size();
    for (std::size_t i = 0; i < r; ++i)
        for (std::size_t j = 0; j < t; ++j) {
            double sum = 0.0;
            for (std::size_t k = 0; k < s; ++k) sum += a[i][k] * b[k][j];
            out[i][j] = sum;
        }
}

}  // namespace

row_matrix factor_analysis_fit(const row_matrix& N, double gamma, int* decompositions) {
    const std::size_t p = N.size(), m = N[0].size();
    // The first pass rotates by the identity, so Lambda starts equal to N.
    row_matrix R = new_matrix(m, m);
    for (std::size_t j = 0; j < m; ++j) R[j][j] = 1.0;
    row_matrix Lambda = new_matrix(p, m), H = new_matrix(p, m), G = new_matrix(m, m), V;
    std::vector<double> D(m), w;
    const double weight = gamma / static_cast<double>(p);
    // With d_prev at 0, the first relative change is exactly 1, so at least two decompositions are
    // made unless the first sum is zero.
    double d_prev = 0.0;
    int count = 0;
    for (;;) {
        multiply(N, R, Lambda);
        for (std::size_t j = 0; j < m; ++j) {
            double sum = 0.0;
            for (std::size_t i = 0; i < p; ++i) sum += Lambda[i][j] * Lambda[i][j];
            D[j] = sum;
        }
        for (std::size_t i = 0; i < p; ++i)
            for (std::size_t j = 0; j < m; ++j) {
                const double l = Lambda[i][j];
                H[i][j] = (l * l) * (l - weight * (l * D[j]));
            }
        // G = N' H.
        for (std::size_t a = 0; a < m; ++a)
            for (std::size_t b = 0; b < m; ++b) {
                double sum = 0.0;
                for (std::size_t i = 0; i < p; ++i) sum += N[i][a] * H[i][b];
                G[a][b] = sum;
            }
        svd(G, w, V);  // G becomes U
        ++count;
        for (std::size_t a = 0; a < m; ++a)
            for (std::size_t b = 0; b < m; ++b) {
                double sum = 0.0;
                // R = U V', from G (now U) and the returned V.
                for (std::size_t k = 0; k < m; ++k) sum += G[a][k] * V[b][k];
                R[a][b] = sum;
            }
        double d = 0.0;
        for (double s : w) d += s;
        // A sum within one double epsilon of zero counts as zero and stops the loop before the
        // relative test below divides by it.
        if (d >= -2.220446049250313e-16 && d <= 2.220446049250313e-16) break;
        if (std::fabs((d - d_prev) / d) < 1e-7) break;
        d_prev = d;
        if (count >= k_max_decompositions) break;
    }
    if (decompositions) *decompositions = count;
    return R;
}

}  // namespace velquor
