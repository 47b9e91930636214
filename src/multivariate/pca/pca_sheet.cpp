/*
 * Reads the input of the PCA report and writes its blocks into a table at given rows.
 * read_analysed_matrix turns the range and the covOrCorr choice into an analysed_matrix through
 * analyse_matrix and fills the caller's labels. The writers then lay out the matrix, the
 * eigenvalue table and a loading table, each a header row followed by one row per item, with
 * labels in column 0.
 */
#include "multivariate/pca/pca_sheet.h"

#include <string>
#include <utility>

#include "addin/arg_converters.h"
#include "addin/cell_values.h"
#include "addin/table_converters.h"
#include "addin/vector_converters.h"
#include "core/error.h"

namespace velquor {

namespace {

// Case is ignored; COV is the choice when arg_to_string leaves it unchanged.
analysis_basis read_choice(const CellMatrix& covOrCorr) {
    const char* message = "Valid input of covOrCorr is COV, CORR, or MATRIX";
    std::string choice = "COV";
    arg_to_string(covOrCorr, choice, message);
    for (char& c : choice) c = ascii_toupper(c);
    if (choice == "COV") return analysis_basis::covariance;
    if (choice == "CORR") return analysis_basis::correlation;
    if (choice == "MATRIX") return analysis_basis::matrix;
    throw velquor::error(message);
}

}  // namespace

analysed_matrix read_analysed_matrix(const CellMatrix& inputData, const CellMatrix& covOrCorr,
                                     std::vector<CellValue>& labels) {
    // An empty range is refused before the header is looked at.
    if (inputData.RowsInStructure() == 0 && inputData.ColumnsInStructure() == 0)
        throw velquor::error("Input data is empty");
    row_matrix X;
    std::vector<std::string> names;
    const int header = detect_header(inputData);
    if (header == 0) {
        X = range_to_matrix(inputData);
    } else if (header == 1) {
        range_to_table(inputData, names, X);
    } else {
        throw velquor::error("The first row must be all numbers or all strings");
    }

    analysed_matrix result = analyse_matrix(std::move(X), read_choice(covOrCorr));

    const std::size_t p = result.S.size();
    // The caller's labels are replaced, not appended to.
    labels.clear();
    labels.reserve(p);
    for (std::size_t j = 0; j < p; ++j)
        labels.push_back(header == 1 ? CellValue(names[j]) : CellValue(static_cast<double>(j + 1)));
    return result;
}

void write_matrix_block(CellMatrix& table, std::size_t row, const analysed_matrix& input,
                        const std::vector<CellValue>& labels) {
    const std::size_t p = input.S.size();
    table(row, 0) = input.title;
    // Labels head both the columns and the rows, so S is shown with variable names on both sides.
    for (std::size_t j = 0; j < p; ++j) table(row, j + 1) = labels[j];
    for (std::size_t i = 0; i < p; ++i) {
        table(row + 1 + i, 0) = labels[i];
        for (std::size_t j = 0; j < p; ++j) table(row + 1 + i, j + 1) = input.S[i][j];
    }
}

void write_eigenvalue_block(CellMatrix& table, std::size_t row, const eigen_summary& eigen) {
    table(row, 0) = "#";
    table(row, 1) = "Eigenvalue";
    table(row, 2) = "Proportion";
    table(row, 3) = "Cumulative Proportion";
    // One row per eigenvalue, numbered from 1, with its proportion and cumulative proportion
    // beside it.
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
    // Column headers join prefix and number, so the prefix PC gives PC1, PC2 and so on.
    for (std::size_t k = 0; k < m; ++k) table(row, k + 1) = prefix + std::to_string(k + 1);
    // One row per label; values needs that many rows, each with at least m columns.
    for (std::size_t i = 0; i < labels.size(); ++i) {
        table(row + 1 + i, 0) = labels[i];
        for (std::size_t k = 0; k < m; ++k) table(row + 1 + i, k + 1) = values[i][k];
    }
}

}  // namespace velquor
