/*
 * Runs the differential evolution engine on three objectives built from a problem's formula: the
 * formula alone, its sum over data rows, and its least squares fit to y. Each public function
 * builds its objective, then run_diff_evol calls the problem's before_search hook. It runs the
 * engine with settings taken from bounds, generations and seed, and throws when no generation
 * produced a best value. The two data fits also evaluate the formula per data row at the last best
 * member.
 */
#include "optim/evolution/diff_evol_problem.h"

#include "core/error.h"
#include "numeric/formula/generic_function.h"

namespace velquor {

namespace {

diffEvolControl solver_control(const diff_evol_problem& problem) {
    return quiet_search_control(problem.lower, problem.upper, problem.generations, problem.seed);
}

// An empty bestValues means the engine ran no generation. The fits below then read
// bestMembers.back(), so this case is turned into a message first.
void require_generations(const diffEvolResult& result) {
    if (result.bestValues.empty())
        throw velquor::error("No generation was run: the function is not a number or is minus infinity at the first "
                          "member of the start population");
}

// Runs the engine with the solvers' fixed settings. A run without a generation has no optimum
// to report, so it fails with a message instead.
template <typename Objective>
diffEvolResult run_diff_evol(const diff_evol_problem& problem, Objective& objective) {
    // The hook may be empty. It runs after the objective is constructed and before the first
    // generation, so formula messages come before whatever it refuses.
    if (problem.before_search) problem.before_search();
    diffEvolResult result;
    diff_evol_minimize(solver_control(problem), objective, result);
    require_generations(result);
    return result;
}

}  // namespace

diffEvolResult diff_evol_formula_fit(const diff_evol_problem& problem) {
    GenericFunction objective(problem.formula, problem.names, true, "lowerAndUpperBound");
    return run_diff_evol(problem, objective);
}

diff_evol_data_fit diff_evol_sum_fit(const diff_evol_problem& problem, const diff_evol_data& data) {
    GenericFunction_Sum objective(problem.formula, problem.names, data.x_names, data.x, data.weights, true,
                                  "lowerAndUpperBound");
    diff_evol_data_fit fit;
    fit.result = run_diff_evol(problem, objective);
    // The last best member is the optimum reported; its per-row values fill the fitted column.
    fit.fitted = eval_formula_per_record(objective, fit.result.bestMembers.back());
    return fit;
}

diff_evol_data_fit diff_evol_least_squares_fit(const diff_evol_problem& problem, const diff_evol_data& data,
                                               const std::vector<double>& y) {
    GenericFunction2 objective(problem.formula, problem.names, data.x_names, data.x, y, data.weights, true,
                               "lowerAndUpperBound");
    diff_evol_data_fit fit;
    fit.result = run_diff_evol(problem, objective);
    fit.fitted = eval_formula_per_record(objective, fit.result.bestMembers.back());
    return fit;
}

}  // namespace velquor
