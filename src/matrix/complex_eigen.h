// Eigenpairs of a square complex matrix X + iY from the real eigen solver run on its real
// embedding: each real eigenpair of the embedding gives a candidate, which is dropped when it
// belongs to the conjugate matrix (it comes out zero) or repeats an eigenpair already kept.
#pragma once

#include <vector>

#include "core/row_matrix.h"

namespace velquor {

// X, Y n x n. The lists are emptied, then filled in the solver's order; each eigenvector is an
// n x 2 matrix (real, imaginary part per row), scaled so that the entry holding the real or
// imaginary part of largest magnitude has real part exactly 1. Returns 0, or 1 (lists empty)
// when general_eigen fails. A defective eigenvalue gives fewer than n eigenpairs.
int complex_eigen(const row_matrix& X, const row_matrix& Y, std::vector<double>& values_real,
                  std::vector<double>& values_imag, std::vector<row_matrix>& vectors);

// True when x and y (n x 2 each) have the same length and y is a complex multiple of x:
// the sum over i of |x_i y_k - y_i x_k|^2, k the entry of x of largest modulus, lies within
// 2.220446049250313e-14 (absolute).
bool complex_vectors_match(const row_matrix& x, const row_matrix& y);

}  // namespace velquor
