// What the three formula solvers share: their formula, bounds, generation and seed arguments,
// the engine settings, and the left part of their report (optimum and generation rows).
#pragma once

#include <string>
#include <vector>

#include "optim/evolution/diff_evol.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

struct diff_evol_problem {
    std::string formula;
    std::vector<std::string> names; // parameter names, trimmed
    std::vector<double> lower;
    std::vector<double> upper;
    int generations = 200;
    int seed = 100;
};

// The func and lowerAndUpperBound arguments, with their messages.
void read_formula_and_bounds(const CellMatrix& func, const CellMatrix& lowerAndUpperBound, diff_evol_problem& problem);
// The maxNumGenerations and seed arguments, with their messages.
void read_generations_and_seed(const CellMatrix& maxNumGenerations, const CellMatrix& seed, diff_evol_problem& problem);

// Runs the engine with the solvers' fixed settings. A run without a generation has no optimum
// to report, so it fails with a message instead.
template <typename Objective>
diffEvolResult run_diff_evol(const diff_evol_problem& problem, Objective& objective);

diffEvolControl solver_control(const diff_evol_problem& problem);
void require_generations(const diffEvolResult& result);

template <typename Objective>
diffEvolResult run_diff_evol(const diff_evol_problem& problem, Objective& objective) {
    diffEvolResult result;
    diff_evol_minimize(solver_control(problem), objective, result);
    require_generations(result);
    return result;
}

// A report of the given size with the title, the optimum (under value_word) and one row per
// generation run, in columns 0 .. D+1.
CellMatrix diff_evol_report(std::size_t rows, std::size_t columns, const std::string& title,
                            const std::string& value_word, const diff_evol_problem& problem,
                            const diffEvolResult& result);

}  // namespace velquor
