/*
 * Inverts a square row matrix by Gauss-Jordan elimination on the n x 2n work matrix [A | I]. Each
 * column is pivoted on its largest remaining entry, the pivot row is divided by the pivot, and
 * that column is eliminated from every other row. The right half then holds the inverse.
 */
#include "matrix/gauss_jordan.h"

#include <cmath>
#include <cstddef>

#include "core/matrix_utils.h"
#include "core/error.h"

namespace velquor {

row_matrix gauss_jordan_inverse(const row_matrix& A) {
    const int n = static_cast<int>(A.size());
    for (const auto& row : A)
        if (row.size() < static_cast<std::size_t>(n)) throw velquor::error("Row-matrix operands are not conformable");
    row_matrix R = new_matrix(static_cast<std::size_t>(n), static_cast<std::size_t>(n));
    row_matrix W = new_matrix(static_cast<std::size_t>(n), 2 * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) W[i][j] = A[i][j];
        W[i][n + i] = 1.0;
    }
    const int width = 2 * n;
    for (int k = 0; k < n; ++k) {
        int p = -1;
        double best = 0.0;
        for (int r = k; r < n; ++r) {
            double v = std::fabs(W[r][k]);
            if (v > best) {
                best = v;
                p = r;
            }
        }
        // Comparing with the machine epsilon treats tiny pivots as singular, so division by
        // near-zero values is avoided.
        if (p < 0 || best <= 2.220446049250313e-16) throw velquor::error("matrix singular in inverse matrix");
        if (p != k)
            for (int j = k; j < width; ++j) std::swap(W[k][j], W[p][j]);
        std::vector<double>& pivot_row = W[k];
        const double piv = pivot_row[k];
        // Column k is left unnormalised, and the elimination below also skips it, because it is
        // not read after this step.
        for (int j = k + 1; j < width; ++j) pivot_row[j] = pivot_row[j] / piv;
        for (int i = 0; i < n; ++i) {
            if (i == k) continue;
            std::vector<double>& wi = W[i];
            const double f = wi[k];
            for (int j = k + 1; j < width; ++j) wi[j] = wi[j] - f * pivot_row[j];
        }
    }
    // The left half is not copied; only the right half, the inverse, goes to R.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) R[i][j] = W[i][n + j];
    return R;
}

}  // namespace velquor
