// Forward selection for weighted linear regression: one pass over the data for the correlation
// matrix, then one sweep of the (p + 1)-square work matrix per entered variable.
#pragma once

#include <vector>

#include "core/row_matrix.h"

namespace velquor {

// The entered columns in order of entry, and the R-square, F and p value of each step.
struct selection_steps {
    std::vector<int> entered;
    std::vector<double> step_r_square, step_f_value, step_p_value;
};

// The steps with the standardised coefficients, their standard errors, t and p values and the
// k x k inverse block of the final swept matrix.
struct standardized_selection : selection_steps {
    std::vector<double> beta, beta_se, t_values, p_values;
    row_matrix inverse_block;
};

// The selection in correlation units. R: p x p correlations of x, r: correlations with y,
// y_variance: the starting A[p][p] (1). Forced columns (start_indices) enter first, unconditionally;
// then, up to `steps` more (p in all at most), the available column with the largest squared
// partial correlation while its two-sided p value is at most pvalue.
// Failures: the sweep's singular pivot and betacf's non-convergence (a step or a final model
// without residual degree of freedom).
standardized_selection forward_select_standardized(int n, const row_matrix& R, const std::vector<double>& r,
                                                   double y_variance, double pvalue, int steps,
                                                   const std::vector<int>& start_indices);

// The steps with the moments of y and the fit in the units of the data: estimates, standard
// errors, t and p values of the entered columns in order of entry, then the intercept.
struct linear_selection : selection_steps {
    double sum_weights = 0.0, y_mean = 0.0, y_std = 0.0;
    std::vector<double> estimates, std_errors, t_values, p_values;
};

// The selection on the data (n complete rows of x, y, weights). Nothing entered: the intercept
// alone (y mean, s_y / sqrt(n - 1)).
linear_selection forward_select_linear_reg(const row_matrix& x, const std::vector<double>& y,
                                           const std::vector<double>& w, double pvalue, int steps,
                                           const std::vector<int>& start_indices);

// Two-sided t probability with d degrees of freedom, as 2 * (1 - (1 - I / 2)) with
// I = betai(d / 2, 1 / 2, d / (d + t²)): values below about 1.1e-16 come out as 0.
double forward_select_t_probability(double t, double d);

}  // namespace velquor
