// The worksheet functions of the complex matrices, QR and Schur decompositions, the Sylvester
// and banded solvers, covariance, correlation and distance matrices, and pole placement. Each
// takes the cell matrices of its argument ranges and returns one table.
#pragma once

#include <string>

#include "platform/xlw/CellMatrix.h"

namespace velquor {

CellMatrix matrix_complex_pinv(const CellMatrix& matrixReal, const CellMatrix& matrixImag);
CellMatrix matrix_complex_QR(const CellMatrix& matrixReal, const CellMatrix& matrixImag);
CellMatrix matrix_complex_eigen(const CellMatrix& matrixReal, const CellMatrix& matrixImag);
CellMatrix matrix_complex_Schur(const CellMatrix& matrixReal, const CellMatrix& matrixImag);
CellMatrix matrix_QR(const CellMatrix& matrix);
CellMatrix matrix_Schur(const CellMatrix& matrix);
CellMatrix matrix_Sylvester_solver(const CellMatrix& A, const CellMatrix& B, const CellMatrix& C);
CellMatrix matrix_tridiagonal_solver(const CellMatrix& A, const CellMatrix& B);
CellMatrix matrix_pentadiagonal_solver(const CellMatrix& A, const CellMatrix& B);
CellMatrix matrix_cov(const CellMatrix& inputData);
CellMatrix matrix_corr(const CellMatrix& inputData);
CellMatrix matrix_distance(const CellMatrix& inputData, const CellMatrix& p);
CellMatrix pole_placement(const CellMatrix& A, const CellMatrix& B, const CellMatrix& poles);
// On the data-file readers, the project's random stream and uBLAS.
CellMatrix matrix_cov_from_file(const std::string& filename, const CellMatrix& varNames, const CellMatrix& delimiter);
CellMatrix matrix_corr_from_file(const std::string& filename, const CellMatrix& varNames,
                                 const CellMatrix& delimiter);
CellMatrix matrix_random(const CellMatrix& nrows, const CellMatrix& ncols, const CellMatrix& dist,
                         const CellMatrix& corr, const CellMatrix& lower, const CellMatrix& upper,
                         const CellMatrix& seed);
CellMatrix matrix_exp(const CellMatrix& matrix);
CellMatrix matrix_complex_exp(const CellMatrix& matrixReal, const CellMatrix& matrixImag);

}  // namespace velquor
