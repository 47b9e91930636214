// The worksheet functions of the decompositions: singular values, pseudo-inverse and least
// squares, symmetric and general eigenvalues. Each takes the cell matrices of its argument ranges
// and returns one table.
#pragma once

#include "platform/xlw/CellMatrix.h"

namespace velquor {

CellMatrix matrix_svd(const CellMatrix& matrix);
CellMatrix matrix_pinv(const CellMatrix& matrix);
CellMatrix matrix_solver(const CellMatrix& A, const CellMatrix& B);
CellMatrix matrix_sym_eigen(const CellMatrix& matrix);
CellMatrix matrix_eigen(const CellMatrix& matrix);

}  // namespace velquor
