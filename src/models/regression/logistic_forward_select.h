// Forward selection for a weighted binary logistic regression by score tests: forced columns
// first, then at each step the candidate with the largest score chi-square, scored from one full
// gradient and Hessian of the current model and never refitted itself.
#pragma once

#include <cstdint>
#include <vector>

#include "core/row_matrix.h"

namespace velquor {

// x: n >= 1 rows of p columns; y coded 0/1; steps >= 1 counts free entries only; forced_columns
// distinct 0-based columns. selected_columns is emptied; the score vectors are appended to, one
// entry per entered column; the estimates (intercept last) and their Wald statistics are those
// of the last refit. A refit that does not converge throws "Not converge after ITMAX in newton".
void forward_select_logistic_reg(const row_matrix& x, const std::vector<double>& y, const std::vector<double>& w,
                                 double pvalue, int steps, const std::vector<int>& forced_columns,
                                 std::vector<int>& selected_columns, std::vector<double>& score_chi_squares,
                                 std::vector<double>& score_p_values, std::int32_t& num_events,
                                 double& weight_non_events, double& weight_events, double& loglik_null,
                                 double& loglik_final, std::vector<double>& estimates,
                                 std::vector<double>& std_errors, std::vector<double>& wald_chi_squares,
                                 std::vector<double>& wald_p_values);

}  // namespace velquor
