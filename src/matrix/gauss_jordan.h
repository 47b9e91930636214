// Gauss-Jordan inverse with partial pivoting.
#pragma once

#include "core/row_matrix.h"

namespace velquor {

// The inverse of the n x n matrix of the first n values of A's n rows (every row must hold at
// least n values, else "Row-matrix operands are not conformable"). A largest pivot candidate of
// absolute value at most 2.220446049250313e-16 throws "matrix singular in inverse matrix"
// (const char*). No rows gives no rows.
row_matrix gauss_jordan_inverse(const row_matrix& A);

}  // namespace velquor
