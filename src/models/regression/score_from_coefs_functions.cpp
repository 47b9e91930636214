// linear_reg_score_from_coefs and logistic_reg_score_from_coefs: scoring a data table with a
// typed two-column table of names and coefficients, without a cached model.
#include <string>
#include <vector>

#include "addin/cell_values.h"
#include "addin/frame.h"
#include "addin/table_converters.h"
#include "core/error.h"
#include "models/regression/coefficient_scoring.h"
#include "models/regression/regression_functions.h"

namespace velquor {

namespace {

using scorer = void (*)(const row_matrix&, const std::vector<double>&, std::vector<double>&);

// One coefficient per data column (0 for those not named), the intercept last.
std::vector<double> coefficients_by_name(const CellMatrix& coefs, const std::vector<std::string>& names) {
    // Only columns 0 and 1 are read, and any further columns are ignored.
    if (coefs.ColumnsInStructure() < 2)
        throw velquor::error(
            "Input coefs must have two columns: variable names in the 1st column and coefficients in the 2nd");
    // Every row is read before any name is sought, so a faulty cell is reported first.
    const std::size_t m = coefs.RowsInStructure(), k = names.size();
    std::vector<std::string> coef_names(m);
    std::vector<double> values(m);
    for (std::size_t i = 0; i < m; ++i) {
        coef_names[i] = cell_text(coefs(i, 0));
        // Every row, the first one included, needs a number in column 1, so a header row in coefs
        // is rejected here.
        if (!coefs(i, 1).IsANumber()) throw velquor::error("non number cell asked to be a number");
        values[i] = coefs(i, 1).NumericValue();
    }
    // Data columns that no row names keep 0 and so add nothing to the score; with no Intercept row
    // the intercept stays 0.
    std::vector<double> b(k + 1, 0.0);
    for (std::size_t i = 0; i < m; ++i) {
        // The match is exact and case-sensitive, and a repeated name, whether the intercept or a
        // variable, keeps the value of its last row.
        if (coef_names[i] == "Intercept") {
            b[k] = values[i];
            continue;
        }
        std::size_t j = 0;
        while (j < k && names[j] != coef_names[i]) ++j;
        if (j == k)
            throw velquor::error("The variable in coefficients, " + coef_names[i] + ", cannot be found in data matrix");
        b[j] = values[i];
    }
    return b;
}

// Reads the data headers and values, builds b in the column order of those headers, and lets the
// chosen scorer fill one score per data row under the header yhat.
CellMatrix score_from_coefs(const CellMatrix& coefs, const CellMatrix& inputData, scorer score) {
    std::vector<std::string> names;
    row_matrix X;
    range_to_table(inputData, names, X);
    const std::vector<double> b = coefficients_by_name(coefs, names);
    std::vector<double> scores;
    // The scorer gets b as coefficients_by_name laid it out: k slopes, then the intercept.
    score(X, b, scores);
    // One extra row holds the header, so n scores give an (n + 1) x 1 result.
    CellMatrix result(scores.size() + 1, 1);
    result(0, 0) = "yhat";
    for (std::size_t i = 0; i < scores.size(); ++i) result(i + 1, 0) = scores[i];
    return result;
}

}  // namespace

// The two entry points differ only in the scorer they pass.
CellMatrix linear_reg_score_from_coefs(const CellMatrix& coefs, const CellMatrix& inputData) {
    return score_from_coefs(coefs, inputData, score_linear_reg);
}

CellMatrix logistic_reg_score_from_coefs(const CellMatrix& coefs, const CellMatrix& inputData) {
    return score_from_coefs(coefs, inputData, score_logistic_reg);
}

VELQUOR_FUNCTION(linear_reg_score_from_coefs, " Scores a population from coefficients in linear regression model ",
                 range("coefs", " Coefficients of linear regression model. Two column table with variable names in "
                                "the 1st column and coefficients in the 2nd columns "),
                 range("inputData", " Input data with headers in the first row "))

VELQUOR_FUNCTION(logistic_reg_score_from_coefs,
                 " Scores a population from the coefficients of a logistic regression model given a data table ",
                 range("coefs", " Coefficients of a logistic regression model. Two column table with variable "
                                "names in the 1st column and coefficients in the 2nd columns "),
                 range("inputData", " Input data with headers in the first row "))

}  // namespace velquor
