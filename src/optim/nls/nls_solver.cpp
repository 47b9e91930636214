/*
 * Implements the worksheet function. It reads the formula, the x, y and weight ranges, and the
 * parameter table, and checks that each start value lies within its bounds. It then runs nls_solve
 * and lays the result out as one report. The report has a summary block in rows 0 to 5, a
 * parameter table from row 8 and an observations table from row 11 + p. The observations table
 * lists the x columns, y and the prediction for each observation.
 */
#include <algorithm>

#include "addin/frame.h"
#include "addin/mixed_tables.h"
#include "addin/xyw_readers.h"
#include "core/error.h"
#include "numeric/formula/formula_argument.h"
#include "optim/evolution/solver_help.h"
#include "optim/nls/nls_functions.h"
#include "optim/nls/nls_solve.h"

namespace velquor {

namespace {

// Names and (initial) or (initial, minimum, maximum) per row; an initial value outside its
// bounds fails with the row's number counted from 1.
void read_params(const CellMatrix& params, std::vector<std::string>& names, row_matrix& values) {
    const std::size_t columns = params.ColumnsInStructure();
    // An empty table fails here with the same message as a table of the wrong width.
    if (params.RowsInStructure() == 0 || (columns != 2 && columns != 4))
        throw velquor::error(
            "Input params must have 2 columns or 4 columns: parameter name, initial value, minimum value "
            "(optional), maximum value (optional)");
    range_to_row_labelled_matrix(params, names, values);
    // A two-column table has no bounds to check.
    if (columns != 4) return;
    for (std::size_t k = 0; k < values.size(); ++k) {
        const std::vector<double>& row = values[k];
        // Written as negations so that a NaN start value or bound also fails. For example, minimum
        // 0, start 5 and maximum 3 fail because 3 >= 5 is false.
        if (!(row[0] >= row[1]) || !(row[2] >= row[0]))
            throw velquor::error("The initial value for variable " + std::to_string(k + 1) + ", " + names[k] +
                " must be between the minimum and maximum values");
    }
}

}  // namespace

CellMatrix nls_solver(const CellMatrix& func, const CellMatrix& params, const CellMatrix& x, const CellMatrix& y,
                      const CellMatrix& weight) {
    const std::string formula = formula_argument(func);
    const xyw_table d = read_xyw(x, y, weight);
    std::vector<std::string> names;
    row_matrix values;
    read_params(params, names, values);

    const nls_fit fit = nls_solve(formula, d.x_names, names, values, d.x, d.y, d.w);

    const std::size_t n = d.y.size();
    const std::size_t p = names.size();
    const std::size_t q = d.x_names.size();
    // Rows run to 12 + p + n - 1 for the last observation. Columns must fit both the four-column
    // parameter table and the q + 3 observation columns (index, q x values, y, prediction).
    CellMatrix report(n + p + 12, std::max<std::size_t>(4, q + 3));
    report(0, 0) = "Nonlinear Least Squares Solver";
    report(2, 0) = "Number of Records";
    report(2, 1) = static_cast<double>(n);
    report(3, 0) = "Number of Parameters";
    report(3, 1) = static_cast<double>(p);
    report(4, 0) = "SSE";
    report(4, 1) = fit.sse;
    report(5, 0) = "RMSE";
    report(5, 1) = fit.rmse;
    report(7, 0) = "Parameter Estimates";
    report(8, 0) = "#";
    report(8, 1) = "Variable";
    report(8, 2) = "Estimate";
    report(8, 3) = "Standard Error";
    // Parameter k goes in row 9 + k, so row 9 + p stays blank before the observations heading.
    for (std::size_t k = 0; k < p; ++k) {
        report(9 + k, 0) = static_cast<double>(k + 1);
        report(9 + k, 1) = names[k];
        report(9 + k, 2) = fit.estimates[k];
        report(9 + k, 3) = fit.standard_errors[k];
    }
    report(10 + p, 0) = "Observations";
    report(11 + p, 0) = "#";
    // Column 0 holds the observation number, so x column c goes in column 1 + c.
    for (std::size_t c = 0; c < q; ++c) report(11 + p, 1 + c) = d.x_names[c];
    report(11 + p, q + 1) = d.y_name;
    report(11 + p, q + 2) = d.y_name + " Predicted";
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t r = 12 + p + i;
        report(r, 0) = static_cast<double>(i + 1);
        for (std::size_t c = 0; c < q; ++c) report(r, 1 + c) = d.x[i][c];
        report(r, q + 1) = d.y[i];
        report(r, q + 2) = fit.fitted[i];
    }
    return report;
}

VELQUOR_FUNCTION(nls_solver, " Solves a nonlinear least squares problem using the Levenberg-Marquardt algorithm ",
                 range("func", DIFF_EVOL_FUNC_HELP),
                 range("params",
                       " The parameter names in the first column and the initial values in the second column, optional "
                       "minimum values and maximum values in the third column and fourth column "),
                 range("x", " Input data of independent variables with headers in the first row "),
                 range("y", " Input data of dependent variable with header in the first row "),
                 range("weight", DIFF_EVOL_WEIGHT_HELP))

}  // namespace velquor
