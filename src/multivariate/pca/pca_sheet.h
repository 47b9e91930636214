// The worksheet side that PCA and factor_analysis share: the input steps (a data table with or
// without a header row, or a matrix given directly, and the choice COV, CORR or MATRIX) and the
// report blocks they lay out alike.
#pragma once

#include <cstddef>
#include <vector>

#include "core/row_matrix.h"
#include "multivariate/pca/principal_components.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

// Messages in this order: "Input data is empty", the readers' ("Input data table is empty",
// "non number cell asked to be a number"), "The first row must be all numbers or all strings",
// "Valid input of covOrCorr is COV, CORR, or MATRIX", "Input matrix must be a square matrix".
// labels receives the header names, or the numbers 1 ... p.
analysed_matrix read_analysed_matrix(const CellMatrix& inputData, const CellMatrix& covOrCorr,
                                     std::vector<CellValue>& labels);

// Row `row`: the title and the labels in columns 1 ... p; below it one row per variable: its
// label and row i of S.
void write_matrix_block(CellMatrix& table, std::size_t row, const analysed_matrix& input,
                        const std::vector<CellValue>& labels);
// Row `row`: "#", "Eigenvalue", "Proportion", "Cumulative Proportion"; below it k = 1 ... p.
void write_eigenvalue_block(CellMatrix& table, std::size_t row, const eigen_summary& eigen);
// Row `row`: the title and column titles prefix + 1 ... prefix + m; below it one row per variable:
// its label and row i of values (m columns).
void write_loading_block(CellMatrix& table, std::size_t row, const char* title, const char* prefix,
                         const std::vector<CellValue>& labels, const row_matrix& values, std::size_t m);

}  // namespace velquor
