/*
 * Fits a formula to a y column by differential evolution, minimising the weighted squared
 * differences over the x rows. Arguments are read in a fixed order: formula and bounds, then x, y
 * and weights, then generations and seed. An error in an earlier argument is therefore the one
 * reported. The objective is built from the formula and the data and handed to run_diff_evol. The
 * last best member it returns is where the formula is evaluated per row for the report.
 */
#include "addin/frame.h"
#include "addin/xyw_readers.h"
#include "numeric/formula/generic_function.h"
#include "optim/evolution/diff_evol_data_block.h"
#include "optim/evolution/diff_evol_solver_common.h"
#include "optim/evolution/evolution_functions.h"
#include "optim/evolution/solver_help.h"

namespace velquor {

CellMatrix diff_evol_nls_solver(const CellMatrix& func, const CellMatrix& lowerAndUpperBound, const CellMatrix& x,
                                const CellMatrix& y, const CellMatrix& weight, const CellMatrix& maxNumGenerations,
                                const CellMatrix& seed) {
    diff_evol_problem problem;
    read_formula_and_bounds(func, lowerAndUpperBound, problem);
    diff_evol_data data;
    std::string y_name;
    std::vector<double> y_values;
    read_xyw(x, y, weight, data.x_names, data.x, y_name, y_values, data.weight_name, data.weights, data.weight_given);
    read_generations_and_seed(maxNumGenerations, seed, problem);
    // The objective is built only after every argument is read. It takes the parameter names from
    // the bounds table and the x column names separately.
    GenericFunction2 objective(problem.formula, problem.names, data.x_names, data.x, y_values, data.weights, true,
                               "lowerAndUpperBound");
    const diffEvolResult result = run_diff_evol(problem, objective);
    // run_diff_evol throws when bestValues is empty. The report reads the optimum from this same
    // last entry, so the fitted column matches the optimum shown.
    const std::vector<double> fitted = eval_formula_per_record(objective, result.bestMembers.back());
    // y_column holds references to y_name and y_values, which live until this function returns and
    // so outlast the report call.
    const diff_evol_y_column y_column{y_name, y_values};
    return diff_evol_data_report("Differential Evolution Nonlinear Least Squares Solver", "SSE", problem, result, data,
                                 &y_column, fitted);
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
