// The worksheet functions of matrix algebra built on the elementary kernels (products, inverse,
// LU, Cholesky, reshaping, diagonals, covariance conversions). Each takes the cell
// matrices of its argument ranges and returns one table; fixed failures are thrown as velquor::error.
#pragma once

#include "platform/xlw/CellMatrix.h"

namespace velquor {

// The Kronecker product
CellMatrix matrix_directprod(const CellMatrix& matrix1, const CellMatrix& matrix2);
// Elementary arithmetic
CellMatrix matrix_I(const CellMatrix& dim);
CellMatrix matrix_t(const CellMatrix& matrix);
CellMatrix matrix_prod(const CellMatrix& matrix1, const CellMatrix& matrix2);
CellMatrix matrix_elementprod(const CellMatrix& matrix1, const CellMatrix& matrix2);
CellMatrix matrix_plus(const CellMatrix& matrix1, const CellMatrix& matrix2);
CellMatrix matrix_minus(const CellMatrix& matrix1, const CellMatrix& matrix2);
// Inverse and factorisations
CellMatrix matrix_inv(const CellMatrix& matrix);
CellMatrix matrix_LU(const CellMatrix& matrix);
CellMatrix matrix_det(const CellMatrix& matrix);
CellMatrix matrix_chol(const CellMatrix& matrix);
// Reshaping and fractions
CellMatrix matrix_to_vector(const CellMatrix& matrix, const CellMatrix& byRowOrCol);
CellMatrix matrix_from_vector(const CellMatrix& vector, const CellMatrix& numRows, const CellMatrix& numCols,
                              const CellMatrix& byRowOrCol);
CellMatrix matrix_decimal_to_fraction(const CellMatrix& matrix);
// Diagonal and trace
CellMatrix matrix_diag(const CellMatrix& matrix);
CellMatrix matrix_tr(const CellMatrix& matrix);
// Covariance and correlation conversions
CellMatrix matrix_corr_from_cov(const CellMatrix& matrix);
CellMatrix matrix_cov_from_corr(const CellMatrix& matrix, const CellMatrix& stdevs);
CellMatrix matrix_stdev_from_cov(const CellMatrix& matrix);

}  // namespace velquor
