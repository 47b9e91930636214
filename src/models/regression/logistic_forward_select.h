// Forward selection for a weighted binary logistic regression by score tests: forced columns
// first, then at each step the candidate with the largest score chi-square, scored from one full
// gradient and Hessian of the current model and never refitted itself.
#pragma once

#include <cstdint>
#include <vector>

#include "core/row_matrix.h"
#include "models/regression/logistic_estimation.h"

namespace velquor {

// The fit of the selected columns (loglik the final one; chi_squares and p_values the Wald
// statistics), with the entered columns in order and the score chi-square and p value of each
// entry.
struct logistic_selection {
    std::vector<int> selected_columns;
    std::vector<double> score_chi_squares, score_p_values;
    std::int32_t num_events = 0;
    double weight_non_events = 0.0, weight_events = 0.0;
    double loglik_null = 0.0, loglik_final = 0.0;
    std::vector<double> estimates, std_errors, wald_chi_squares, wald_p_values;
};

// x: n >= 1 rows of p columns; y coded 0/1; steps >= 1 counts free entries only; forced_columns
// distinct 0-based columns. The estimates (intercept last) and their Wald statistics are those
// of the last refit. A refit that does not converge throws "Not converge after ITMAX in newton".
logistic_selection forward_select_logistic_reg(const row_matrix& x, const std::vector<double>& y,
                                               const std::vector<double>& w, double pvalue, int steps,
                                               const std::vector<int>& forced_columns);

}  // namespace velquor
