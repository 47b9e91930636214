// Complex matrices inside the complex kernels, the real embedding [[X, -Y], [Y, X]] through
// which real kernels serve a complex matrix given as a pair (real part X, imaginary part Y), and
// the two complex operations built on real ones: the pseudo-inverse and the product.
#pragma once

#include <complex>
#include <vector>

#include "core/row_matrix.h"

namespace velquor {

using complex_row_matrix = std::vector<std::vector<std::complex<double>>>;

// Entry (i, j) = (re[i][j], im[i][j]); im must have re's shape.
complex_row_matrix to_complex_matrix(const row_matrix& re, const row_matrix& im);
// The real and imaginary parts of every entry, replacing re and im.
void split_complex_matrix(const complex_row_matrix& z, row_matrix& re, row_matrix& im);

// The 2m x 2n embedding of X + iY (both m x n, m >= 1).
row_matrix complex_embedding(const row_matrix& X, const row_matrix& Y);

// (X + iY)+, n x m, through moore_penrose_inverse of the embedding: singular values at or below
// 2.220446049250313e-14 times the largest count as zero. X needs at least one row.
void complex_pseudo_inverse(const row_matrix& X, const row_matrix& Y, row_matrix& re, row_matrix& im);

// C = A B: Cr = Ar Br - Ai Bi and Ci = Ar Bi + Ai Br by the row-matrix products.
void complex_matrix_multiply(const row_matrix& Ar, const row_matrix& Ai, const row_matrix& Br, const row_matrix& Bi,
                             row_matrix& Cr, row_matrix& Ci);

}  // namespace velquor
