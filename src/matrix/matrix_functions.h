// The worksheet functions of matrix algebra built on the elementary kernels: Parts 3.102
// (matrix_directprod), 3.103, 3.104, 3.105, 3.106, 3.107, 3.111 and 3.122. Each takes the cell
// matrices of its argument ranges and returns one table; fixed failures are thrown as const char*.
#pragma once

#include "platform/xlw/CellMatrix.h"

// Part 3.102
CellMatrix matrix_directprod(const CellMatrix& matrix1, const CellMatrix& matrix2);
// Part 3.103
CellMatrix matrix_I(const CellMatrix& dim);
CellMatrix matrix_t(const CellMatrix& matrix);
CellMatrix matrix_prod(const CellMatrix& matrix1, const CellMatrix& matrix2);
CellMatrix matrix_elementprod(const CellMatrix& matrix1, const CellMatrix& matrix2);
CellMatrix matrix_plus(const CellMatrix& matrix1, const CellMatrix& matrix2);
CellMatrix matrix_minus(const CellMatrix& matrix1, const CellMatrix& matrix2);
// Parts 3.104, 3.105, 3.106
CellMatrix matrix_inv(const CellMatrix& matrix);
CellMatrix matrix_LU(const CellMatrix& matrix);
CellMatrix matrix_det(const CellMatrix& matrix);
CellMatrix matrix_chol(const CellMatrix& matrix);
// Part 3.107
CellMatrix matrix_to_vector(const CellMatrix& matrix, const CellMatrix& byRowOrCol);
CellMatrix matrix_from_vector(const CellMatrix& vector, const CellMatrix& numRows, const CellMatrix& numCols,
                              const CellMatrix& byRowOrCol);
CellMatrix matrix_decimal_to_fraction(const CellMatrix& matrix);
// Part 3.111
CellMatrix matrix_diag(const CellMatrix& matrix);
CellMatrix matrix_tr(const CellMatrix& matrix);
// Part 3.122
CellMatrix matrix_corr_from_cov(const CellMatrix& matrix);
CellMatrix matrix_cov_from_corr(const CellMatrix& matrix, const CellMatrix& stdevs);
CellMatrix matrix_stdev_from_cov(const CellMatrix& matrix);
