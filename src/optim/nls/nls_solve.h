// Weighted nonlinear least squares by QuantLib's Levenberg-Marquardt: the fit behind
// nls_solver, on plain containers. No QuantLib type crosses this header.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/row_matrix.h"

namespace velquor {

struct nls_fit {
    double sse = 0.0;
    double rmse = 0.0;
    std::vector<double> estimates;       // in params order
    std::vector<double> standard_errors;
    std::vector<double> fitted;          // one per observation
    std::size_t residual_evaluations = 0; // residual vectors computed
};

// params: one row per parameter of either (initial value) or (initial value, minimum,
// maximum); x: one row per observation, one value per x name. Returns SSE, RMSE =
// sqrt(SSE / (n - p)), the estimates in params order, their standard errors and the fitted
// value of every observation. Writes " Criteria :" and the minimiser's end criterion to standard
// output. Throws the cost function's messages, "Input params must have 2 columns or 4 columns:
// ..." for rows of another width, and QuantLib's failures as its message text.
nls_fit nls_solve(const std::string& formula, const std::vector<std::string>& x_names,
                  const std::vector<std::string>& parameter_names, const row_matrix& params, const row_matrix& x,
                  const std::vector<double>& y, const std::vector<double>& weights);

}  // namespace velquor
