// The common builder of logistic_reg and logistic_reg_from_file.
#pragma once

#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

// X: the complete records; y: the target as read; w: the weights (all 1 unless weighted). The
// report replaces result: the model's handle, its performance and its parameter estimates, or
// the one-cell not-full-rank text (no model then). Data without records throw "Number of
// non-missing records in input data is 0".
void do_logistic_reg(const std::vector<std::string>& x_names, const row_matrix& X, const std::string& y_name,
                     const std::vector<double>& y, const std::string& w_name, const std::vector<double>& w,
                     bool weighted, CellMatrix& result);

}  // namespace velquor
