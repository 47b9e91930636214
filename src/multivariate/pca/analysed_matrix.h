// The input steps that PCA and factor_analysis share: a data table with or without a header row
// (or a matrix given directly) and the choice COV, CORR or MATRIX become the analysed matrix
// with its title and variable labels.
#pragma once

#include <vector>

#include "core/row_matrix.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

struct analysed_matrix {
    const char* title = "";          // "Covariance matrix", "Correlation matrix" or "Input matrix"
    std::vector<CellValue> labels;   // the header names, or the numbers 1 ... p
    row_matrix S;                    // p x p
};

// Messages in this order: "Input data is empty", the readers' ("Input data table is empty",
// "non number cell asked to be a number"), "The first row must be all numbers or all strings",
// "Valid input of covOrCorr is COV, CORR, or MATRIX", "Input matrix must be a square matrix".
// Symmetry is left to the eigen decomposition.
analysed_matrix read_analysed_matrix(const CellMatrix& inputData, const CellMatrix& covOrCorr);

}  // namespace velquor
