/*
 * Reads the shared input of the multivariate functions. The range is read as plain numbers or as a
 * table with a header row. The covOrCorr choice then decides whether S is the data's covariance
 * matrix, its correlation matrix or the data itself. The labels follow S's dimension.
 */
#include "multivariate/pca/analysed_matrix.h"

#include <string>

#include "addin/arg_converters.h"
#include "addin/cell_values.h"
#include "addin/table_converters.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "matrix/covariance.h"

namespace velquor {

namespace {

enum class analysis { covariance, correlation, matrix };

// Matching ignores letter case, so cov, Corr and matrix are accepted. The choice starts as COV for
// when arg_to_string leaves it unchanged.
analysis read_choice(const CellMatrix& covOrCorr) {
    const char* message = "Valid input of covOrCorr is COV, CORR, or MATRIX";
    std::string choice = "COV";
    arg_to_string(covOrCorr, choice, message);
    for (char& c : choice) c = ascii_toupper(c);
    if (choice == "COV") return analysis::covariance;
    if (choice == "CORR") return analysis::correlation;
    if (choice == "MATRIX") return analysis::matrix;
    throw velquor::error(message);
}

}  // namespace

analysed_matrix read_analysed_matrix(const CellMatrix& inputData, const CellMatrix& covOrCorr) {
    if (inputData.RowsInStructure() == 0 && inputData.ColumnsInStructure() == 0)
        throw velquor::error("Input data is empty");
    analysed_matrix result;
    row_matrix X;
    std::vector<std::string> names;
    // 0 means a numeric first row and 1 a first row of strings; any other result is a mixed row.
    const int header = detect_header(inputData);
    if (header == 0) {
        X = range_to_matrix(inputData);
    } else if (header == 1) {
        range_to_table(inputData, names, X);
    } else {
        throw velquor::error("The first row must be all numbers or all strings");
    }

    switch (read_choice(covOrCorr)) {
        case analysis::covariance:
            result.title = "Covariance matrix";
            result.S = covariance_matrix(X);
            break;
        case analysis::correlation:
            result.title = "Correlation matrix";
            result.S = correlation_matrix(X);
            break;
        case analysis::matrix:
            // Only squareness is checked here; S is the data as read.
            if (X.size() != X[0].size()) throw velquor::error("Input matrix must be a square matrix");
            result.title = "Input matrix";
            result.S = std::move(X);
            break;
    }

    const std::size_t p = result.S.size();
    result.labels.reserve(p);
    for (std::size_t j = 0; j < p; ++j)
        result.labels.push_back(header == 1 ? CellValue(names[j]) : CellValue(static_cast<double>(j + 1)));
    return result;
}

}  // namespace velquor
