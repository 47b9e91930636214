// Banded linear systems A x = r solved from their bands without forming A, by Gaussian
// elimination without pivoting: the Thomas algorithm for three bands and its five-band kin.
#pragma once

#include <vector>

namespace velquor {

// Sub-diagonal a (n - 1), diagonal b (n), super-diagonal c (n - 1), right-hand side r (n); x is
// resized to n. Throws "The numbers of off-diagonal elements must be compatible with diagonal
// elements in tridiagonalMatrixSolver", "tridiagonalMatrixSolver failed: rewrite equations" (b[0]
// exactly 0) or "tridiagonalMatrixSolver failed" (a later pivot exactly 0).
void tridiagonalMatrixSolver(const std::vector<double>& a, const std::vector<double>& b, const std::vector<double>& c,
                             const std::vector<double>& r, std::vector<double>& x);

// Second sub-diagonal e (n - 2), first sub-diagonal c (n - 1), diagonal d (n), first and second
// super-diagonals a (n - 1) and b (n - 2), right-hand side r (n); d, a, c and r are overwritten
// by the elimination. Throws "The numbers of off-diagonal elements must be compatible with
// diagonal elements in pentagonalMatrixSolver", "The dimension of a pentagonal must be larger than
// or equal to 3", or "pentagonalMatrixSolver failed: zero pivot" when an elimination pivot is
// exactly 0 (no row exchange is made, so the system cannot be solved this way).
void pentagonalMatrixSolver(std::vector<double>& e, std::vector<double>& c, std::vector<double>& d,
                            std::vector<double>& a, std::vector<double>& b, std::vector<double>& r,
                            std::vector<double>& x);

}  // namespace velquor
