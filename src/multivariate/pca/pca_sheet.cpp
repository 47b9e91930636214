#include "multivariate/pca/component_blocks.h"

#include <string>

namespace velquor {

void write_matrix_block(CellMatrix& table, std::size_t row, const analysed_matrix& input) {
    const std::size_t p = input.S.size();
    table(row, 0) = input.title;
    for (std::size_t j = 0; j < p; ++j) table(row, j + 1) = input.labels[j];
    for (std::size_t i = 0; i < p; ++i) {
        table(row + 1 + i, 0) = input.labels[i];
        for (std::size_t j = 0; j < p; ++j) table(row + 1 + i, j + 1) = input.S[i][j];
    }
}

void write_eigenvalue_block(CellMatrix& table, std::size_t row, const eigen_summary& eigen) {
    table(row, 0) = "#";
    table(row, 1) = "Eigenvalue";
    table(row, 2) = "Proportion";
    table(row, 3) = "Cumulative Proportion";
    for (std::size_t k = 0; k < eigen.eigenvalues.size(); ++k) {
        table(row + 1 + k, 0) = static_cast<double>(k + 1);
        table(row + 1 + k, 1) = eigen.eigenvalues[k];
        table(row + 1 + k, 2) = eigen.proportion[k];
        table(row + 1 + k, 3) = eigen.cumulative[k];
    }
}

void write_loading_block(CellMatrix& table, std::size_t row, const char* title, const char* prefix,
                         const std::vector<CellValue>& labels, const row_matrix& values, std::size_t m) {
    table(row, 0) = title;
    for (std::size_t k = 0; k < m; ++k) table(row, k + 1) = prefix + std::to_string(k + 1);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        table(row + 1 + i, 0) = labels[i];
        for (std::size_t k = 0; k < m; ++k) table(row + 1 + i, k + 1) = values[i][k];
    }
}

}  // namespace velquor
