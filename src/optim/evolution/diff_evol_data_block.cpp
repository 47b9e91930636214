/*
 * Builds the report grid of the data-based solvers. diff_evol_report lays out the common left
 * part, and this code writes a header row at row 5 and one row per data point from row 6 on, to
 * the right of the d parameter columns.
 */
#include "optim/evolution/diff_evol_data_block.h"

#include <algorithm>

namespace velquor {

CellMatrix diff_evol_data_report(const std::string& title, const std::string& value_word,
                                 const diff_evol_problem& problem, const diffEvolResult& result,
                                 const diff_evol_data& data, const diff_evol_y_column* y,
                                 const std::vector<double>& fitted) {
    const std::size_t d = problem.names.size();
    const std::size_t n = data.x.size();
    const std::size_t nx = data.x_names.size();
    const std::size_t w = data.weight_given ? 1 : 0;
    // The grid has room for both the generation rows and the data rows. Example: 200 generations
    // and 30 points give 206 rows.
    const std::size_t rows = std::max(static_cast<std::size_t>(problem.generations), n) + 6;
    CellMatrix report = diff_evol_report(rows, nx + d + 5 + w, title, value_word, problem, result);

    const std::size_t first = d + 2;
    // The columns run: counter, then nx x columns, then the optional weight, then the values.
    // Example: d = 2, nx = 3 with weights puts # at 4, x at 5 to 7, the weight at 8, the value at
    // 9 and the prediction at 10, within the 11 columns.
    const std::size_t value_column = d + 3 + nx + w;
    report(5, first) = "#";
    for (std::size_t c = 0; c < nx; ++c) report(5, first + 1 + c) = data.x_names[c];
    if (w) report(5, d + 3 + nx) = data.weight_name;
    if (y) {
        report(5, value_column) = y->name;
        report(5, value_column + 1) = y->name + " Predicted";
    } else {
        report(5, value_column) = "func(x)";
    }
    // y->values, data.weights when given, and fitted are read at every row r below n.
    for (std::size_t r = 0; r < n; ++r) {
        report(6 + r, first) = static_cast<double>(r + 1);
        for (std::size_t c = 0; c < nx; ++c) report(6 + r, first + 1 + c) = data.x[r][c];
        if (w) report(6 + r, d + 3 + nx) = data.weights[r];
        if (y) {
            report(6 + r, value_column) = y->values[r];
            report(6 + r, value_column + 1) = fitted[r];
        } else {
            report(6 + r, value_column) = fitted[r];
        }
    }
    return report;
}

}  // namespace velquor
