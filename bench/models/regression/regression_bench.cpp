// fit_linear_reg with the dependency check on 1,000,000 x 50 in memory, and linear_reg on a
// worksheet-sized range of 1,048,575 records and 20 x columns.
#include <benchmark/benchmark.h>

#include <string>

#include "models/regression/linear_dependency.h"
#include "models/regression/regression_functions.h"
#include "models/regression/weighted_least_squares.h"
#include "regression_bench_data.h"

using namespace velquor;

namespace {

// Times the dependency search and the fit together on unit weights; any relation found marks the
// run as failed, as the generated columns carry separate uniform noise.
void BM_fit_with_dependency_check(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0)), p = static_cast<std::size_t>(state.range(1));
    const regression_problem problem = make_regression_problem(n, p);
    const std::vector<double> w(n, 1.0);
    for (auto _ : state) {
        // relations starts empty each iteration, so a non-empty result comes from this pass alone.
        row_matrix relations;
        find_linear_dependencies(problem.x, relations);
        const linear_reg_fit fit = fit_linear_reg(problem.x, problem.y, w, {});
        benchmark::DoNotOptimize(fit.estimates.data());
        if (!relations.empty()) state.SkipWithError("unexpected dependency");
    }
}
BENCHMARK(BM_fit_with_dependency_check)->Args({1000000, 50})->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_linear_reg_range(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0)), p = static_cast<std::size_t>(state.range(1));
    // The extra row holds the header names x1..xp and y; record i goes to row i + 1.
    CellMatrix x(n + 1, p), y(n + 1, 1);
    {
        const regression_problem problem = make_regression_problem(n, p);
        for (std::size_t j = 0; j < p; ++j) x(0, j) = "x" + std::to_string(j + 1);
        y(0, 0) = "y";
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = 0; j < p; ++j) x(i + 1, j) = problem.x[i][j];
            y(i + 1, 0) = problem.y[i];
        }
    }
    const CellMatrix left_out(1, 1);
    for (auto _ : state) {
        CellMatrix report = linear_reg(x, y, left_out, left_out);
        // A report must have p + 24 rows (44 at p = 20); any other count marks the run as failed.
        if (report.RowsInStructure() != p + 24) state.SkipWithError("no report");
        benchmark::DoNotOptimize(report);
    }
}
BENCHMARK(BM_linear_reg_range)->Args({1048575, 20})->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
