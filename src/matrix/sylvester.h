// The Sylvester equation A X + X B = C (A m x m, B n x n, C and X m x n), rewritten with column
// stacking as one system K vec(X) = vec(C), K = I_n (x) A + B^T (x) I_m of order m n, and solved
// with the Moore-Penrose pseudo-inverse: a singular system gives the minimum-norm least-squares
// solution, never a failure.
#pragma once

#include <cstddef>

#include "core/row_matrix.h"

namespace velquor {

// K holds (m n)^2 doubles and its singular value decomposition several more of that size; m n
// above this bound (about 0.5 GB per copy) is refused.
constexpr std::size_t k_sylvester_max_order = 8000;

// X (m x n). Throws "The Sylvester system is too large: the number of rows of C times the number
// of columns of C must be at most 8000" above the bound.
row_matrix sylvester_solve(const row_matrix& A, const row_matrix& B, const row_matrix& C);

}  // namespace velquor
