// QR decomposition A = Q R of a square real matrix by Householder reflections with column
// scaling. R's diagonal keeps the sign the reflections give (opposite to each pivot, a zero
// pivot counting as positive); Q's columns are not flipped.
#pragma once

#include "core/row_matrix.h"

namespace velquor {

// a: 1-based n x n work array, reduced in place: above the diagonal R, in column k from row k
// down the Householder vector u_k (k < n). c[k] receives the normaliser of reflection
// H_k = I - u_k u_k^T / c_k and d[k] the diagonal entry R(k, k). A column whose active part is
// zero makes no reflection (c_k = d_k = 0).
void qr_core(double** a, int n, double* c, double* d);

// Q (orthogonal) and R (upper triangular, exact zeros below the diagonal) of the square A.
// Q = H_1 ... H_(n-1) is accumulated by one rank-one update per reflection: O(n^3) operations.
void qr_decompose(const row_matrix& A, row_matrix& Q, row_matrix& R);

}  // namespace velquor
