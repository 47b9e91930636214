// Report blocks that PCA and factor_analysis lay out alike.
#pragma once

#include <cstddef>
#include <vector>

#include "core/row_matrix.h"
#include "multivariate/pca/analysed_matrix.h"
#include "multivariate/pca/eigen_summary.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

// Row `row`: the title and the labels in columns 1 ... p; below it one row per variable: its
// label and row i of S.
void write_matrix_block(CellMatrix& table, std::size_t row, const analysed_matrix& input);
// Row `row`: "#", "Eigenvalue", "Proportion", "Cumulative Proportion"; below it k = 1 ... p.
void write_eigenvalue_block(CellMatrix& table, std::size_t row, const eigen_summary& eigen);
// Row `row`: the title and column titles prefix + 1 ... prefix + m; below it one row per variable:
// its label and row i of values (m columns).
void write_loading_block(CellMatrix& table, std::size_t row, const char* title, const char* prefix,
                         const std::vector<CellValue>& labels, const row_matrix& values, std::size_t m);

}  // namespace velquor
