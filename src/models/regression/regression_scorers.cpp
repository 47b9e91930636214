/*
 * Scores coefficient models against data whose columns are found by name. The coefficients are
 * either laid out over the data-column positions, or, for a polynomial, powers of one column are
 * built. Either way the result is handed to the shared linear or logistic scoring routines.
 */
#include "models/regression/regression_scorers.h"

#include <algorithm>

#include "core/error.h"
#include "models/regression/coefficient_scoring.h"

namespace velquor {

namespace {

// std::find matches the first data name that is exactly equal, case included.
std::size_t data_column(const std::vector<std::string>& names, const std::string& name) {
    const auto hit = std::find(names.begin(), names.end(), name);
    if (hit == names.end()) throw velquor::error("The variable (" + name + ") in model cannot be found in data matrix");
    return static_cast<std::size_t>(hit - names.begin());
}

}  // namespace

void score_coefficient_model(const std::vector<std::string>& x_names, const std::vector<double>& estimates,
                             bool logistic, const std::vector<std::string>& names, const row_matrix& rows,
                             std::vector<double>& scores) {
    const std::size_t d = names.size(), p = x_names.size();
    if (estimates.size() != p + 1) throw velquor::error("The model's coefficients do not match its variables");
    // There is one slot per data column and one for the intercept, and columns the model does not
    // use stay 0. Example: data (a, b, c) with model (c, a) and estimates (2, 3, 1) give (3, 0, 2,
    // 1).
    std::vector<double> laid_out(d + 1, 0.0);
    laid_out[d] = estimates[p];
    for (std::size_t i = 0; i < p; ++i) laid_out[data_column(names, x_names[i])] = estimates[i];
    if (logistic) score_logistic_reg(rows, laid_out, scores);
    else score_linear_reg(rows, laid_out, scores);
}

void score_polynomial_model(const std::vector<std::string>& term_names, const std::vector<double>& estimates,
                            const std::vector<std::string>& names, const row_matrix& rows,
                            std::vector<double>& scores) {
    const std::size_t k = term_names.size();
    if (k == 0 || estimates.size() != k + 1)
        throw velquor::error("The model's coefficients do not match its variables");
    const std::string& first = term_names[0];
    // The first term name with its last two characters dropped gives the column name: "age_1"
    // gives "age".
    const std::string variable = first.size() >= 2 ? first.substr(0, first.size() - 2) : std::string();
    const std::size_t column = data_column(names, variable);
    row_matrix powers(rows.size(), std::vector<double>(k));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const double x = rows[r][column];
        powers[r][0] = x;
        // Each term is the previous one times x, so powers[r][j] is x to the power j + 1: x = 2
        // and k = 3 give 2, 4, 8. This matches the term order, so the estimates pass unchanged.
        for (std::size_t j = 1; j < k; ++j) powers[r][j] = x * powers[r][j - 1];
    }
    score_linear_reg(powers, estimates, scores);
}

}  // namespace velquor
