// The common builder of logistic_reg_forward_select and its file variant.
#pragma once

#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

// Resolves the forced names (exact comparison), checks them for linear dependency (one-cell
// text, no model), selects, caches the model and writes the (2m + 33) x 6 report.
void do_logistic_reg_forward_select(const std::vector<std::string>& x_names, const row_matrix& X,
                                    const std::string& y_name, const std::vector<double>& y,
                                    const std::string& w_name, const std::vector<double>& w, bool has_weight,
                                    double pvalue, int steps, bool has_starts_with,
                                    const std::vector<std::string>& starts_with, CellMatrix& result);

}  // namespace velquor
