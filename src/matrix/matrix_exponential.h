// The matrix exponential of plain matrices, real or complex: expm.h's Pade approximant behind a
// header free of uBLAS.
#pragma once

#include "core/row_matrix.h"
#include "matrix/complex_matrix.h"

namespace velquor {

// e^A for a square A of n rows (n x n entries read), by the (6, 6) Pade approximant; throws
// expm_pad's messages.
row_matrix matrix_exponential(const row_matrix& A);
// e^(re + i im) for square parts of the same order, the same way.
complex_row_matrix complex_matrix_exponential(const row_matrix& re, const row_matrix& im);

}  // namespace velquor
