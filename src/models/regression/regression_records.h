// The records in which the regression builders keep a fitted model. Plain values: a copy is
// deep. Every coefficient vector holds one entry per x name in the order of the names, then
// the intercept last.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/row_matrix.h"

namespace velquor {

// Fit statistics of a least-squares model, filled by compute_reg_stats.
struct regressionStats {
    std::int32_t num_records;  // rows used in the fit, whatever their weights
    std::int32_t num_params;   // x variables + 1
    double sum_weights;
    double y_mean;
    double y_pred_mean;  // compute_reg_stats stores y_mean here too
    double sst;
    double ssr;
    double sse;
    double rmse;
    double coeff_var;  // rmse / y_mean, a plain ratio
    double r_square;
    double adj_r_square;
    double f_value;
    double p_value;
};

// A linear, ridge or polynomial model. One read back from PMML holds only names and estimates.
struct linearRegResult {
    regressionStats stats{};
    std::vector<std::string> x_names;
    std::vector<double> estimates;
    std::vector<double> std_errors;
    std::vector<double> t_values;
    std::vector<double> p_values;
};

struct plsRegResult {
    regressionStats stats{};
    std::vector<std::string> x_names;
    std::vector<double> estimates;
};

// One two-segment fit of y per x variable; the 8 columns of a segment row, in order.
enum piecewise_column {
    piecewise_freq_1,
    piecewise_freq_2,
    piecewise_intersect,
    piecewise_intercept_1,
    piecewise_slope_1,
    piecewise_intercept_2,
    piecewise_slope_2,
    piecewise_r_square,
    piecewise_columns
};
struct piecewiseLinearRegResult {
    std::vector<std::string> x_names;
    row_matrix segments;  // one row of piecewise_columns values per x name
};

// target_values: the value coded 0, then the value coded 1 (ascending).
struct logisticRegResult {
    std::vector<std::string> x_names;
    std::vector<double> estimates;
    std::vector<double> target_values;
};

}  // namespace velquor
