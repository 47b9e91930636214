// The fits behind the linear, ridge and polynomial regression functions (dependency check, fit
// and statistics) and behind linear_reg_forward_select (forced names to columns, the dependency
// check of the forced columns, the selection and the model).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "models/regression/forward_select_linear.h"
#include "models/regression/regression_records.h"

namespace velquor {

// Either the relations among linearly dependent columns (then nothing was fitted) or the model.
// model.x_names holds the names in both cases.
struct linear_reg_outcome {
    row_matrix relations;
    linearRegResult model;
};

// x: n complete rows (n >= 1) of the p named columns. Linearly dependent columns without ridge
// constants give their relations and no model.
linear_reg_outcome fit_linear_reg_model(const std::vector<std::string>& x_names, const row_matrix& x,
                                        const std::vector<double>& y, const std::vector<double>& w,
                                        const std::vector<double>& lambda);

// The model of the entered variables with the steps of their selection.
struct linear_selection_model : selection_steps {
    linearRegResult model;
};

// start_names: empty when no variable is forced. x must hold at least one complete row. Forced
// columns that are linearly dependent give nothing (no model).
std::optional<linear_selection_model> select_linear_reg_model(const std::vector<std::string>& x_names,
                                                              const row_matrix& x, const std::vector<double>& y,
                                                              const std::vector<double>& w, double pvalue,
                                                              int steps, const std::vector<std::string>& start_names);

}  // namespace velquor
