// The predictors X, the target Y and the optional weight of a model, read together. A left-out
// weight is named "weight", is 1.0 for every observation and leaves has_weight (read_xw:
// weight_given) false.
#pragma once

#include <string>
#include <vector>

#include "platform/xlw/CellMatrix.h"
#include "core/row_matrix.h"
#include "core/xyw_table.h"

namespace velquor {

xyw_table read_xyw(const CellMatrix& x_range, const CellMatrix& y_range, const CellMatrix& weight_range);

void read_xw(const CellMatrix& x_range, const CellMatrix& weight_range, std::vector<std::string>& x_names,
             row_matrix& x, std::string& weight_name, std::vector<double>& weights, bool& weight_given);

// X in either orientation, Y and weight in one row or one column; observations with any
// missing value are dropped silently.
xyw_table read_xyw_complete_rows(const CellMatrix& x_range, const CellMatrix& y_range,
                                 const CellMatrix& weight_range);

}  // namespace velquor
