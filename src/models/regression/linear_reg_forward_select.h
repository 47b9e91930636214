// The core shared by linear_reg_forward_select and its file variant: forced names to columns,
// the dependency check of the forced columns, the selection, the model and the report.
#pragma once

#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

// start_names: empty when no variable is forced. x must hold at least one complete row. The
// report is 2k + 28 rows by 6 (k entered variables); forced columns that are linearly dependent
// give a one-cell message instead, and no model.
void do_linear_reg_forward_select(const std::vector<std::string>& x_names, const row_matrix& x,
                                  const std::vector<double>& y, const std::vector<double>& w, double pvalue,
                                  int steps, const std::vector<std::string>& start_names, CellMatrix& result);

}  // namespace velquor
