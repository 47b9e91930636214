// The matrix worksheet functions that draw on descriptive statistics, data files, the random
// stream and uBLAS. Each takes the cell matrices of its argument ranges and returns one table.
#pragma once

#include <string>

#include "platform/xlw/CellMatrix.h"

namespace velquor {

CellMatrix matrix_sweep(const CellMatrix& matrix, const CellMatrix& pivotIndexes);
CellMatrix matrix_freq(const CellMatrix& matrix, const CellMatrix& includeMissing);
CellMatrix matrix_cov_from_file(const std::string& filename, const CellMatrix& varNames, const CellMatrix& delimiter);
CellMatrix matrix_corr_from_file(const std::string& filename, const CellMatrix& varNames,
                                 const CellMatrix& delimiter);
CellMatrix matrix_random(const CellMatrix& nrows, const CellMatrix& ncols, const CellMatrix& dist,
                         const CellMatrix& corr, const CellMatrix& lower, const CellMatrix& upper,
                         const CellMatrix& seed);
CellMatrix matrix_exp(const CellMatrix& matrix);
CellMatrix matrix_complex_exp(const CellMatrix& matrixReal, const CellMatrix& matrixImag);

}  // namespace velquor
