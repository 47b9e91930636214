/*
 * Holds the argument readers, engine settings and report layout shared by the formula solvers. A
 * solver fills one diff_evol_problem through read_formula_and_bounds and
 * read_generations_and_seed, then hands it to run_diff_evol. run_diff_evol builds the engine
 * control through solver_control and rejects runs without a generation. Its result goes to
 * diff_evol_report, which indexes the problem's names and the result's per-generation lists
 * together, so their lengths must line up.
 */
#include "optim/evolution/diff_evol_solver_common.h"

#include "addin/arg_converters.h"
#include "addin/mixed_tables.h"
#include "core/error.h"
#include "numeric/formula/formula_argument.h"

namespace velquor {

void read_formula_and_bounds(const CellMatrix& func, const CellMatrix& lowerAndUpperBound,
                             diff_evol_problem& problem) {
    problem.formula = formula_argument(func);
    // Exactly three columns are needed. An empty argument or a table with no rows fails with the
    // same message.
    if (is_empty_argument(lowerAndUpperBound) || lowerAndUpperBound.RowsInStructure() == 0 ||
        lowerAndUpperBound.ColumnsInStructure() != 3)
        throw velquor::error("Input lowerAndUpperBound must be in 3 columns: name, lower bound, upper bound");
    row_matrix bounds;
    // The first column becomes problem.names. Each numeric row holds the lower bound at index 0
    // and the upper bound at index 1.
    range_to_row_labelled_matrix(lowerAndUpperBound, problem.names, bounds);
    // Emptied first so the bounds pushed below line up one to one with problem.names.
    problem.lower.clear();
    problem.upper.clear();
    for (const std::vector<double>& row : bounds) {
        // A NaN bound passes.
        if (row[0] > row[1])
            throw velquor::error("lower bound must be less than or equal to upper bound in lowerAndUpperBound");
        problem.lower.push_back(row[0]);
        problem.upper.push_back(row[1]);
    }
}

void read_generations_and_seed(const CellMatrix& maxNumGenerations, const CellMatrix& seed,
                               diff_evol_problem& problem) {
    const std::string generations_message = "Input maxNumGenerations must be a positive integer";
    // Starts from the documented default of 200 rather than whatever the problem held before.
    problem.generations = 200;
    arg_to_int(maxNumGenerations, problem.generations, generations_message);
    // Zero is refused along with negatives, so at least one generation is asked for.
    if (problem.generations <= 0) throw velquor::error(generations_message);
    const std::string seed_message = "Input seed must be a non-negative integer";
    problem.seed = 100;
    arg_to_int(seed, problem.seed, seed_message);
    // Zero passes; the help text assigns it to timer seeding.
    if (problem.seed < 0) throw velquor::error(seed_message);
}

diffEvolControl solver_control(const diff_evol_problem& problem) {
    diffEvolControl control;
    // The lowest finite double.
    control.valueToReach = -1.7976931348623157e308;
    control.scaleFactor = 0.8;
    control.crossoverRate = 0.9;
    control.alwaysReplace = false;
    control.lowerBounds = problem.lower;
    control.upperBounds = problem.upper;
    control.tracePeriod = 0;
    control.strategy = 2;
    // One parameter per bounds row, the same count as names.
    control.numParams = static_cast<int>(problem.lower.size());
    control.populationSize = 50;
    control.maxGenerations = problem.generations;
    // storeFrom is one past the generation count, for example 201 for 200 generations. At the int
    // maximum the count is kept as it is, since adding one would overflow.
    control.storeFrom = problem.generations == 2147483647 ? problem.generations : problem.generations + 1;
    control.storeEvery = 1;
    control.recheckWinner = false;
    control.averageWinner = true;
    control.pBestFraction = 0.1;
    control.seed = problem.seed;
    return control;
}

void require_generations(const diffEvolResult& result) {
    if (result.bestValues.empty())
        throw velquor::error("No generation was run: the function is not a number or is minus infinity at the first "
                          "member of the start population");
}

// rows must be at least 6 plus the generations run, and columns at least the parameter count plus
// 2. Cells outside the layout stay empty.
CellMatrix diff_evol_report(std::size_t rows, std::size_t columns, const std::string& title,
                            const std::string& value_word, const diff_evol_problem& problem,
                            const diffEvolResult& result) {
    CellMatrix report(rows, columns);
    const std::size_t d = problem.names.size();
    report(0, 0) = title;
    report(2, 0) = "Optimal Solution";
    report(2, 1) = value_word;
    report(3, 0) = "Value";
    // bestValues has an entry here when the result came through run_diff_evol, whose check throws
    // otherwise.
    report(3, 1) = result.bestValues.back();
    report(5, 0) = "Generation";
    report(5, 1) = value_word;
    const std::vector<double>& optimum = result.bestMembers.back();
    for (std::size_t k = 0; k < d; ++k) {
        report(2, 2 + k) = problem.names[k];
        report(3, 2 + k) = optimum[k];
        report(5, 2 + k) = problem.names[k];
    }
    // Generation g+1 goes to row 6+g. Its best value goes in column 1 and its best member from
    // column 2 on.
    for (std::size_t g = 0; g < result.bestValues.size(); ++g) {
        report(6 + g, 0) = static_cast<double>(g + 1);
        report(6 + g, 1) = result.bestValues[g];
        for (std::size_t k = 0; k < d; ++k) report(6 + g, 2 + k) = result.bestMembers[g][k];
    }
    return report;
}

}  // namespace velquor
