/*
 * Exposes the plain minimiser. It reads the formula, bounds, generation count and seed, then
 * minimises the formula over the bounded parameters with no data. It reports the optimum and the
 * best value and member of each generation.
 */
#include "addin/frame.h"
#include "numeric/formula/generic_function.h"
#include "optim/evolution/diff_evol_solver_common.h"
#include "optim/evolution/evolution_functions.h"
#include "optim/evolution/solver_help.h"

namespace velquor {

CellMatrix diff_evol_solver(const CellMatrix& func, const CellMatrix& lowerAndUpperBound,
                            const CellMatrix& maxNumGenerations, const CellMatrix& seed) {
    diff_evol_problem problem;
    read_formula_and_bounds(func, lowerAndUpperBound, problem);
    read_generations_and_seed(maxNumGenerations, seed, problem);
    GenericFunction objective(problem.formula, problem.names, true, "lowerAndUpperBound");
    const diffEvolResult result = run_diff_evol(problem, objective);
    // Rows 0 to 5 hold the title, optimum and headers, then one row per generation asked for.
    // Columns hold the generation, the value, then one per parameter. For 200 generations and 2
    // parameters the report is 206 by 4.
    return diff_evol_report(static_cast<std::size_t>(problem.generations) + 6, problem.names.size() + 2,
                            "Differential Evolution Solver", "f(x)", problem, result);
}

VELQUOR_FUNCTION(diff_evol_solver,
                 " Solves a minimization problem given a function and lower/upper bounds of variables using "
                 "differential evolution solver ",
                 range("func", DIFF_EVOL_FUNC_HELP), range("lowerAndUpperBound", DIFF_EVOL_BOUNDS_HELP),
                 range("maxNumGenerations", DIFF_EVOL_GENERATIONS_HELP), range("seed", DIFF_EVOL_SEED_HELP))

}  // namespace velquor
