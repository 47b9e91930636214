// Cholesky factorisation A = L L^T of a symmetric positive semi-definite matrix.
// A pivot that is zero within 2.220446049250313e-14 gives a zero column of L, as long as the rest
// of its column is zero within the same bound.
#pragma once

#include "core/row_matrix.h"

namespace velquor {

// a: 1-based n x n nr_array matrix; its strictly lower triangle receives L below the diagonal and
// p (1-based, n entries) L's diagonal; the diagonal and upper triangle keep the input. Throws
// "Cholesky decomposition failed: input matrix is not symmetric" (any mirror pair further apart
// than 2.220446049250313e-16, before any change) or "... is not positive semi-definite".
void cholesky_core(double** a, int n, double* p);

// L (n x n, zeros above the diagonal) of the first n values of A's n rows; A is not changed.
row_matrix cholesky_decompose(const row_matrix& A);

}  // namespace velquor
