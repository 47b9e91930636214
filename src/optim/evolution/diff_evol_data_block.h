// The report of the two data-based solvers: the optimum and generation rows on the left, the
// data with the formula's value at the optimum on the right, sharing rows from 5 on.
#pragma once

#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "optim/evolution/diff_evol_solver_common.h"

namespace velquor {

struct diff_evol_data {
    std::vector<std::string> x_names;
    row_matrix x;
    std::string weight_name;
    std::vector<double> weights;
    bool weight_given = false;
};

struct diff_evol_y_column {
    const std::string& name;
    const std::vector<double>& values;
};

// With y (least squares) the formula's values follow y under "<y> Predicted"; without it they
// stand under "func(x)" and the last column stays empty.
CellMatrix diff_evol_data_report(const std::string& title, const std::string& value_word,
                                 const diff_evol_problem& problem, const diffEvolResult& result,
                                 const diff_evol_data& data, const diff_evol_y_column* y,
                                 const std::vector<double>& fitted);

}  // namespace velquor
