// The sweep operator (Goodnight's form): the solver under the least-squares fits and forward
// selection, and the kernel of matrix_sweep.
#pragma once

#include <vector>

#include "core/row_matrix.h"

namespace velquor {

// Sweeps A (n rows, p = length of the first row) on the 0-based pivots in list order by
// Gauss-Jordan elimination on [A | I] without row exchanges. A swept block holds its plain
// inverse; a swept pivot's column outside the block carries the minus sign. Throws (velquor::error)
// "pivot is beyond matrix indexes in matrix sweep function" when the largest pivot is not below
// min(n, p), and "Pivot singular in matrix sweep function. Matrix is singular." when a diagonal
// entry is below 1e-10 in magnitude at its turn. Rows shorter than the first throw "Row-matrix
// operands are not conformable". An empty pivot list returns A unchanged.
row_matrix sweep_operator(const row_matrix& A, const std::vector<int>& pivots);

}  // namespace velquor
