/*
 * Factors a symmetric matrix into L L^T one column of L at a time. For each i the diagonal pivot
 * comes first, then the entries below it, each taken from the input's upper triangle minus
 * products of L entries already written into the lower triangle. cholesky_decompose copies a
 * 0-based row_matrix into a 1-based nr_matrix, runs the core, and gathers L.
 */
#include "matrix/cholesky.h"

#include <cmath>
#include <cstddef>

#include "core/matrix_utils.h"
#include "core/error.h"
#include "matrix/nr_array.h"

namespace velquor {

namespace {

const char* const k_not_symmetric = "Cholesky decomposition failed: input matrix is not symmetric";
const char* const k_not_psd = "Cholesky decomposition failed: input matrix is not positive semi-definite";
const double k_symmetry_bound = 2.220446049250313e-16;
const double k_zero_bound = 2.220446049250313e-14;

bool within(double x, double bound) { return -bound <= x && x <= bound; }

}  // namespace

void cholesky_core(double** a, int n, double* p) {
    // Every mirror pair is tested before anything is written, so a non-symmetric input leaves a
    // unchanged.
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (!within(a[i][j] - a[j][i], k_symmetry_bound)) throw velquor::error(k_not_symmetric);
    for (int i = 1; i <= n; ++i) {
        for (int j = i; j <= n; ++j) {
            double sum = a[i][j];
            for (int k = i - 1; k >= 1; --k) sum = sum - a[i][k] * a[j][k];
            if (j == i) {
                // A pivot near zero becomes an exact zero, and every entry below it must then also
                // be near zero. Example [[0, 1], [1, 1]]: p[1] = 0, the sum for a[2][1] is 1, so
                // it throws.
                if (within(sum, k_zero_bound)) p[i] = 0.0;
                else if (sum < 0.0) throw velquor::error(k_not_psd);
                else p[i] = std::sqrt(sum);
            } else {
                if (within(sum, k_zero_bound)) a[j][i] = 0.0;
                else if (within(p[i], k_zero_bound)) throw velquor::error(k_not_psd);
                else a[j][i] = sum / p[i];
            }
        }
    }
}

row_matrix cholesky_decompose(const row_matrix& A) {
    const int n = static_cast<int>(A.size());
    for (const auto& row : A)
        if (row.size() < static_cast<std::size_t>(n)) throw velquor::error("Row-matrix operands are not conformable");
    nr_matrix a(1, n, 1, n);
    nr_dvector p(1, n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) a[i + 1][j + 1] = A[i][j];
    cholesky_core(a.get(), n, p.get());
    row_matrix L = new_matrix(static_cast<std::size_t>(n), static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Only the strict lower triangle and the diagonal are written here.
        for (int j = 0; j < i; ++j) L[i][j] = a[i + 1][j + 1];
        L[i][i] = p[i + 1];
    }
    return L;
}

}  // namespace velquor
