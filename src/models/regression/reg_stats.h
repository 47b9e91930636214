// The analysis-of-variance statistics of a least-squares fit from its R-square and the
// weighted moments of y.
#pragma once

#include "models/regression/regression_records.h"

namespace velquor {

// y_std: weighted standard deviation of y with the sum of weights as divisor. Never fails on
// its own: where a formula would divide by zero rmse stays 0, adj_r_square equals r_square,
// f_value 0 and p_value 1. A failure of the F distribution passes through.
void compute_reg_stats(int num_records, int num_params, double sum_weights, double r_square, double y_mean,
                       double y_std, regressionStats& stats);

// Two-sided Student t tail of |t| with d degrees of freedom: I_x(d/2, 1/2), x = d / (t² + d).
double t_two_sided_p(double t, double d);

}  // namespace velquor
