// Forward selection for weighted linear regression: one pass over the data for the correlation
// matrix, then one sweep of the (p + 1)-square work matrix per entered variable.
#pragma once

#include <vector>

#include "core/row_matrix.h"

namespace velquor {

// The selection in correlation units. R: p x p correlations of x, r: correlations with y,
// y_variance: the starting A[p][p] (1). Forced columns (start_indices) enter first, unconditionally;
// then, up to `steps` more (p in all at most), the available column with the largest squared
// partial correlation while its two-sided p value is at most pvalue. Fills the entered columns,
// the R-square, F and p value of each step, and the standardised coefficients, their standard
// errors, t and p values and the k x k inverse block of the final swept matrix.
// Failures: the sweep's singular pivot and betacf's non-convergence (a step or a final model
// without residual degree of freedom).
void forward_select_standardized(int n, const row_matrix& R, const std::vector<double>& r, double y_variance,
                                 double pvalue, int steps, const std::vector<int>& start_indices,
                                 std::vector<int>& entered, std::vector<double>& step_r_square,
                                 std::vector<double>& step_f_value, std::vector<double>& step_p_value,
                                 std::vector<double>& beta, std::vector<double>& beta_se,
                                 std::vector<double>& t_values, std::vector<double>& p_values,
                                 row_matrix& inverse_block);

// The selection on the data (n complete rows of x, y, weights), with the fit in the units of the
// data: estimates, standard errors, t and p values of the entered columns in order of entry,
// then the intercept. Nothing entered: the intercept alone (y mean, s_y / sqrt(n - 1)).
void forward_select_linear_reg(const row_matrix& x, const std::vector<double>& y, const std::vector<double>& w,
                               double pvalue, int steps, const std::vector<int>& start_indices,
                               double& sum_weights, double& y_mean, double& y_std, std::vector<int>& entered,
                               std::vector<double>& step_r_square, std::vector<double>& step_f_value,
                               std::vector<double>& step_p_value, std::vector<double>& estimates,
                               std::vector<double>& std_errors, std::vector<double>& t_values,
                               std::vector<double>& p_values);

// Two-sided t probability with d degrees of freedom, as 2 * (1 - (1 - I / 2)) with
// I = betai(d / 2, 1 / 2, d / (d + t²)): values below about 1.1e-16 come out as 0.
double forward_select_t_probability(double t, double d);

}  // namespace velquor
