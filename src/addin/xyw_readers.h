// The predictors X, the target Y and the optional weight of a model, read together. A left-out
// weight is named "weight", is 1.0 for every observation and leaves weight_given false.
#pragma once

#include <string>
#include <vector>

#include "platform/xlw/CellMatrix.h"
#include "core/row_matrix.h"

namespace velquor {

void read_xyw(const CellMatrix& x_range, const CellMatrix& y_range, const CellMatrix& weight_range,
              std::vector<std::string>& x_names, row_matrix& x, std::string& y_name, std::vector<double>& y,
              std::string& weight_name, std::vector<double>& weights, bool& weight_given);

void read_xw(const CellMatrix& x_range, const CellMatrix& weight_range, std::vector<std::string>& x_names,
             row_matrix& x, std::string& weight_name, std::vector<double>& weights, bool& weight_given);

// X in either orientation, Y and weight in one row or one column; observations with any
// missing value are dropped silently.
void read_xyw_complete_rows(const CellMatrix& x_range, const CellMatrix& y_range, const CellMatrix& weight_range,
                            std::vector<std::string>& x_names, row_matrix& x, std::string& y_name,
                            std::vector<double>& y, std::string& weight_name, std::vector<double>& weights,
                            bool& weight_given);

}  // namespace velquor
