// Singular value decomposition A = U W V^T of a real m x n matrix (Golub-Reinsch: Householder
// bidiagonalisation, accumulation, implicit-shift QR on the bidiagonal form).
#pragma once

#include <vector>

#include "core/row_matrix.h"

namespace velquor {

class matrix_c;

// On 1-based work arrays: a[1..m][1..n] holds A on entry and U on return, w[1..n] receives the
// singular values (unordered), v[1..n][1..n] receives V itself. Throws
// "no convergence in 40 svd iterations" or the allocation texts of the work arrays.
void svd_core(double** a, int m, int n, double* w, double** v);

// a (m x n, m >= 1) is replaced by U; w by the n singular values, largest first (equal values in
// index order); v by V (n x n). Column j of U and of V belongs to w[j]. On failure a is left as it
// was.
void svd(row_matrix& a, std::vector<double>& w, row_matrix& v);

// The same on matrix_c values: w becomes an n x 1 column; a is not changed.
void svd_c(const matrix_c& a, matrix_c& u, matrix_c& w, matrix_c& v);

}  // namespace velquor
