// What the three formula solvers share below the worksheet: their problem (formula, bounds,
// generations and seed), the engine settings, and the runs on a formula alone, on a formula
// summed over data rows, and on a formula fitted to y by least squares.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "optim/evolution/diff_evol.h"

namespace velquor {

struct diff_evol_problem {
    std::string formula;
    std::vector<std::string> names; // parameter names, trimmed
    std::vector<double> lower;
    std::vector<double> upper;
    int generations = 200;
    int seed = 100;
    // Called once the formula is bound (its messages come first) and before the first
    // generation: the place to refuse a report that could not be shown.
    std::function<void()> before_search;
};

// The data rows of the two data-based solvers.
struct diff_evol_data {
    std::vector<std::string> x_names;
    row_matrix x;
    std::string weight_name;
    std::vector<double> weights;
    bool weight_given = false;
};

// The run and the formula's value on every data row at its optimum.
struct diff_evol_data_fit {
    diffEvolResult result;
    std::vector<double> fitted;
};

// Each run uses the solvers' fixed engine settings; a run without a generation has no optimum
// to report, so it fails with a message instead.
// Minimises the formula over the parameters alone.
diffEvolResult diff_evol_formula_fit(const diff_evol_problem& problem);
// Minimises the weighted sum of the formula over the data rows.
diff_evol_data_fit diff_evol_sum_fit(const diff_evol_problem& problem, const diff_evol_data& data);
// Minimises the weighted sum of squares of y minus the formula over the data rows.
diff_evol_data_fit diff_evol_least_squares_fit(const diff_evol_problem& problem, const diff_evol_data& data,
                                               const std::vector<double>& y);

}  // namespace velquor
