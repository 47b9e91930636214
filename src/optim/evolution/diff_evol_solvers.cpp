// The worksheet solvers that minimise formulas by differential evolution: their arguments and
// reports. The reports share the optimum and generation rows on the left; the two data-based
// solvers add the data with the formula's value at the optimum on the right, from row 5 on.
#include <algorithm>
#include <utility>

#include "addin/arg_converters.h"
#include "addin/frame.h"
#include "addin/mixed_tables.h"
#include "addin/xyw_readers.h"
#include "core/error.h"
#include "core/sheet_limits.h"
#include "numeric/formula/formula_argument.h"
#include "optim/evolution/diff_evol_problem.h"
#include "optim/evolution/evolution_functions.h"
#include "optim/evolution/solver_help.h"

namespace velquor {

namespace {

// The func and lowerAndUpperBound arguments, with their messages.
void read_formula_and_bounds(const CellMatrix& func, const CellMatrix& lowerAndUpperBound,
                             diff_evol_problem& problem) {
    // The formula is read before the bounds, so its message wins when both arguments are bad.
    problem.formula = formula_argument(func);
    // Needs exactly three columns: name, lower bound, upper bound. An empty argument or a table
    // with no rows fails with the same message.
    if (is_empty_argument(lowerAndUpperBound) || lowerAndUpperBound.RowsInStructure() == 0 ||
        lowerAndUpperBound.ColumnsInStructure() != 3)
        throw velquor::error("Input lowerAndUpperBound must be in 3 columns: name, lower bound, upper bound");
    row_matrix bounds;
    // Names come from the first column. Each numeric row holds the lower bound at index 0 and the
    // upper bound at index 1.
    range_to_row_labelled_matrix(lowerAndUpperBound, problem.names, bounds);
    // Emptied first so the bounds pushed below line up one to one with problem.names.
    problem.lower.clear();
    problem.upper.clear();
    // Equal bounds pass. A single row with lower above upper fails the whole read.
    for (const std::vector<double>& row : bounds) {
        // A NaN bound passes.
        if (row[0] > row[1])
            throw velquor::error("lower bound must be less than or equal to upper bound in lowerAndUpperBound");
        problem.lower.push_back(row[0]);
        problem.upper.push_back(row[1]);
    }
}

// The maxNumGenerations and seed arguments, with their messages.
void read_generations_and_seed(const CellMatrix& maxNumGenerations, const CellMatrix& seed,
                               diff_evol_problem& problem) {
    const std::string generations_message = "Input maxNumGenerations must be a positive integer";
    // Starts from the documented default of 200 rather than any earlier value in the problem.
    problem.generations = 200;
    arg_to_int(maxNumGenerations, problem.generations, generations_message);
    // Zero and negative counts fail with the same message as an unreadable one.
    if (problem.generations <= 0) throw velquor::error(generations_message);
    const std::string seed_message = "Input seed must be a non-negative integer";
    problem.seed = 100;
    arg_to_int(seed, problem.seed, seed_message);
    // Zero passes; the help text uses it for timer seeding.
    if (problem.seed < 0) throw velquor::error(seed_message);
}

// The optimum and one row per generation in columns 0 .. D+1.
table_size formula_report_size(const diff_evol_problem& problem) {
    // Six rows of title, optimum and headers come before one row per generation, and two columns
    // come before the parameters. For 200 generations and 2 parameters the size is 206 by 4.
    return {static_cast<std::size_t>(problem.generations) + 6, problem.names.size() + 2};
}

// Beside the generations, from column D+2: "#", the x columns, the weight and two value columns.
table_size data_report_size(const diff_evol_problem& problem, const diff_evol_data& data) {
    // The weight column exists only when a weight range was given.
    const std::size_t w = data.weight_given ? 1 : 0;
    // Data rows sit beside the generation rows from row 6, so the height follows whichever list is
    // longer. Columns are d+2 on the left, then "#", nx x columns, w weight and two value columns:
    // d+nx+5+w in all. For d = 2, nx = 3, no weight, 200 generations and 50 rows this gives 206 by
    // 10.
    return {std::max(static_cast<std::size_t>(problem.generations), data.x.size()) + 6,
            data.x_names.size() + problem.names.size() + 5 + w};
}

// A report larger than the sheet is refused before the search rather than after it.
void refuse_beyond_sheet(diff_evol_problem& problem, table_size size) {
    // The size is captured by value. run_diff_evol calls the hook after building the objective and
    // before the first generation, so formula messages still come before the size check.
    problem.before_search = [size] { check_result_fits_sheet(size); };
}

// A report of the given size with the title, the optimum (under value_word) and one row per
// generation run, in columns 0 .. D+1.
CellMatrix diff_evol_report(table_size size, const std::string& title, const std::string& value_word,
                            const diff_evol_problem& problem, const diffEvolResult& result) {
    // The size helpers give generations+6 rows and at least d+2 columns, the room this left part
    // writes into.
    CellMatrix report(size.rows, size.columns);
    const std::size_t d = problem.names.size();
    report(0, 0) = title;
    report(2, 0) = "Optimal Solution";
    report(2, 1) = value_word;
    report(3, 0) = "Value";
    // Reached only after run_diff_evol's check, so bestValues has at least one entry.
    report(3, 1) = result.bestValues.back();
    report(5, 0) = "Generation";
    report(5, 1) = value_word;
    // The optimum is the last best member, paired with the last best value above.
    const std::vector<double>& optimum = result.bestMembers.back();
    for (std::size_t k = 0; k < d; ++k) {
        report(2, 2 + k) = problem.names[k];
        report(3, 2 + k) = optimum[k];
        report(5, 2 + k) = problem.names[k];
    }
    // Generation g+1 fills row 6+g with its number, its best value, then its best member under the
    // parameter names.
    for (std::size_t g = 0; g < result.bestValues.size(); ++g) {
        report(6 + g, 0) = static_cast<double>(g + 1);
        report(6 + g, 1) = result.bestValues[g];
        for (std::size_t k = 0; k < d; ++k) report(6 + g, 2 + k) = result.bestMembers[g][k];
    }
    return report;
}

// Holds references only, so it must not outlive the name and values it points at. The caller
// builds it from locals that live until the report is returned.
struct diff_evol_y_column {
    const std::string& name;
    const std::vector<double>& values;
};

// With y (least squares) the formula's values follow y under "<y> Predicted"; without it they
// stand under "func(x)" and the last column stays empty.
CellMatrix diff_evol_data_report(const std::string& title, const std::string& value_word,
                                 const diff_evol_problem& problem, const diffEvolResult& result,
                                 const diff_evol_data& data, const diff_evol_y_column* y,
                                 const std::vector<double>& fitted) {
    const std::size_t d = problem.names.size();
    // n counts the data rows. Weights, y values and fitted values are indexed by the same row and
    // each need at least n entries.
    const std::size_t n = data.x.size();
    const std::size_t nx = data.x_names.size();
    const std::size_t w = data.weight_given ? 1 : 0;
    CellMatrix report = diff_evol_report(data_report_size(problem, data), title, value_word, problem, result);

    // Data columns start right after the parameters. With d = 2, nx = 3 and a weight: "#" at 4, x
    // at 5 to 7, weight at 8, y at 9 and predicted at 10.
    const std::size_t first = d + 2;
    const std::size_t value_column = d + 3 + nx + w;
    report(5, first) = "#";
    for (std::size_t c = 0; c < nx; ++c) report(5, first + 1 + c) = data.x_names[c];
    // The weight column sits just before value_column.
    if (w) report(5, d + 3 + nx) = data.weight_name;
    if (y) {
        report(5, value_column) = y->name;
        report(5, value_column + 1) = y->name + " Predicted";
    } else {
        // Without y, the single value column holds the formula's value. The column after it stays
        // empty, though the size still counts it.
        report(5, value_column) = "func(x)";
    }
    // Data row r uses row 6+r, the same band as the generation rows on the left.
    for (std::size_t r = 0; r < n; ++r) {
        // A record number counted from 1.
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

}  // namespace

// Plain minimisation with no data, so the report has only the optimum and generation part.
CellMatrix diff_evol_solver(const CellMatrix& func, const CellMatrix& lowerAndUpperBound,
                            const CellMatrix& maxNumGenerations, const CellMatrix& seed) {
    diff_evol_problem problem;
    read_formula_and_bounds(func, lowerAndUpperBound, problem);
    read_generations_and_seed(maxNumGenerations, seed, problem);
    // The hook is set before the run. The same size is computed again for the report below.
    refuse_beyond_sheet(problem, formula_report_size(problem));
    const diffEvolResult result = diff_evol_formula_fit(problem);
    return diff_evol_report(formula_report_size(problem), "Differential Evolution Solver", "f(x)", problem, result);
}

// Pairs the function with its description and one help text per argument, in the order of its
// parameters.
VELQUOR_FUNCTION(diff_evol_solver,
                 " Solves a minimization problem given a function and lower/upper bounds of variables using "
                 "differential evolution solver ",
                 range("func", DIFF_EVOL_FUNC_HELP), range("lowerAndUpperBound", DIFF_EVOL_BOUNDS_HELP),
                 range("maxNumGenerations", DIFF_EVOL_GENERATIONS_HELP), range("seed", DIFF_EVOL_SEED_HELP))

CellMatrix diff_evol_min_solver(const CellMatrix& func, const CellMatrix& lowerAndUpperBound, const CellMatrix& x,
                                const CellMatrix& weight, const CellMatrix& maxNumGenerations, const CellMatrix& seed) {
    // Minimises the weighted sum of the formula over the x rows and shows the formula's value per
    // row under "func(x)".
    diff_evol_problem problem;
    read_formula_and_bounds(func, lowerAndUpperBound, problem);
    diff_evol_data data;
    // Data is read before generations and seed, so data errors are reported first.
    read_xw(x, weight, data.x_names, data.x, data.weight_name, data.weights, data.weight_given);
    read_generations_and_seed(maxNumGenerations, seed, problem);
    // The size includes the data rows, so the sheet check covers both the generations and the
    // data.
    refuse_beyond_sheet(problem, data_report_size(problem, data));
    const diff_evol_data_fit fit = diff_evol_sum_fit(problem, data);
    // nullptr selects the layout with one value column and no y.
    return diff_evol_data_report("Differential Evolution Minimization Solver", "Sum", problem, fit.result, data,
                                 nullptr, fit.fitted);
}

VELQUOR_FUNCTION(diff_evol_min_solver,
                 " Solves a minimization problem given a function, lower/upper bounds of variables, and data table "
                 "using differential evolution solver ",
                 range("func", DIFF_EVOL_FUNC_HELP), range("lowerAndUpperBound", DIFF_EVOL_BOUNDS_HELP),
                 range("x", " Input data of variables with headers in the first row "),
                 range("weight", DIFF_EVOL_WEIGHT_HELP), range("maxNumGenerations", DIFF_EVOL_GENERATIONS_HELP),
                 range("seed", DIFF_EVOL_SEED_HELP))

CellMatrix diff_evol_nls_solver(const CellMatrix& func, const CellMatrix& lowerAndUpperBound, const CellMatrix& x,
                                const CellMatrix& y, const CellMatrix& weight, const CellMatrix& maxNumGenerations,
                                const CellMatrix& seed) {
    diff_evol_problem problem;
    read_formula_and_bounds(func, lowerAndUpperBound, problem);
    // read_xyw returns x, y, weights and their names together.
    xyw_table d = read_xyw(x, y, weight);
    // Moves x, its names and the weights into data. d.y and d.y_name are not moved and are still
    // used below.
    const diff_evol_data data{std::move(d.x_names), std::move(d.x), std::move(d.w_name), std::move(d.w), d.has_weight};
    read_generations_and_seed(maxNumGenerations, seed, problem);
    refuse_beyond_sheet(problem, data_report_size(problem, data));
    // Minimises the weighted sum of squares of y minus the formula; "SSE" labels that value in the
    // report.
    const diff_evol_data_fit fit = diff_evol_least_squares_fit(problem, data, d.y);
    // Refers into d, which lives until the return.
    const diff_evol_y_column y_column{d.y_name, d.y};
    return diff_evol_data_report("Differential Evolution Nonlinear Least Squares Solver", "SSE", problem, fit.result,
                                 data, &y_column, fit.fitted);
}

VELQUOR_FUNCTION(diff_evol_nls_solver,
                 " Solves a nonlinear least squares problem given a function and lower/upper bounds of variables "
                 "using differential evolution solver ",
                 range("func", DIFF_EVOL_FUNC_HELP), range("lowerAndUpperBound", DIFF_EVOL_BOUNDS_HELP),
                 range("x", " Input data of independent variables with headers in the first row "),
                 range("y", " Input data of dependent variable with header in the first row "),
                 range("weight", DIFF_EVOL_WEIGHT_HELP), range("maxNumGenerations", DIFF_EVOL_GENERATIONS_HELP),
                 range("seed", DIFF_EVOL_SEED_HELP))

}  // namespace velquor
