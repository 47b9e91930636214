// nls_solver on 100,000 rows and 5 parameters: the whole worksheet call, and the fit alone
// with the number of residual vectors it computed (each one formula evaluation per row).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "optim/nls/nls_functions.h"
#include "optim/nls/nls_solve.h"

using namespace velquor;

namespace {

constexpr std::size_t k_rows = 100000;
const char* const k_formula = "a * exp(-b * x1) + c * x2 + d * sin(e * x3)";
// These names must match the variables used in k_formula.
const std::vector<std::string> k_x_names{"x1", "x2", "x3"};
const std::vector<std::string> k_parameters{"a", "b", "c", "d", "e"};
// There is one row per parameter, holding its start value in column 0. The values are close to,
// but not equal to, the true 3, 0.8, 1.5, 0.7 and 1.3 used to make y.
const row_matrix k_start{{2.0}, {0.5}, {1.0}, {0.5}, {1.2}};

struct bench_data {
    row_matrix x;
    std::vector<double> y;
};

const bench_data& data() {
    // The static data is generated once, on the first call and outside any timed loop.
    static const bench_data d = [] {
        bench_data made;
        std::mt19937 generator(5);
        std::uniform_real_distribution<double> uniform(0.0, 4.0);
        std::normal_distribution<double> noise(0.0, 0.1);
        for (std::size_t i = 0; i < k_rows; ++i) {
            const double x1 = uniform(generator), x2 = uniform(generator), x3 = uniform(generator);
            made.x.push_back({x1, x2, x3});
            // The noise has a standard deviation of 0.1, so the fit cannot reach zero residual.
            made.y.push_back(3.0 * std::exp(-0.8 * x1) + 1.5 * x2 + 0.7 * std::sin(1.3 * x3) + noise(generator));
        }
        return made;
    }();
    return d;
}

void BM_NlsSolve(benchmark::State& state) {
    const bench_data& d = data();
    // Unit weights make the fit unweighted least squares.
    const std::vector<double> weights(k_rows, 1.0);
    std::size_t residual_vectors = 0;
    for (auto _ : state) {
        const nls_fit fit = nls_solve(k_formula, k_x_names, k_parameters, k_start, d.x, d.y, weights);
        // Only the last iteration's count is kept. The counters assume every run of the same data
        // takes the same number of evaluations.
        residual_vectors = fit.residual_evaluations;
        benchmark::DoNotOptimize(fit.fitted.data());
    }
    state.counters["residual_vectors"] = static_cast<double>(residual_vectors);
    // Each residual vector costs one formula evaluation per row. For example, 40 vectors means
    // 4,000,000 evaluations.
    state.counters["formula_evaluations"] = static_cast<double>(residual_vectors * k_rows);
}
BENCHMARK(BM_NlsSolve)->Unit(benchmark::kMillisecond);

void BM_NlsSolverWorksheet(benchmark::State& state) {
    const bench_data& d = data();
    // weight stays a single empty cell. params holds name and start value side by side, one
    // parameter per row.
    CellMatrix func(1, 1), params(5, 2), x(k_rows + 1, 3), y(k_rows + 1, 1), weight(1, 1);
    func(0, 0) = k_formula;
    for (std::size_t k = 0; k < 5; ++k) {
        params(k, 0) = k_parameters[k];
        params(k, 1) = k_start[k][0];
    }
    // Row 0 carries the headers, which is why x and y have k_rows + 1 rows and the data sits at i
    // + 1.
    for (std::size_t j = 0; j < 3; ++j) x(0, j) = k_x_names[j];
    y(0, 0) = "y";
    for (std::size_t i = 0; i < k_rows; ++i) {
        for (std::size_t j = 0; j < 3; ++j) x(i + 1, j) = d.x[i][j];
        y(i + 1, 0) = d.y[i];
    }
    for (auto _ : state) {
        CellMatrix report = nls_solver(func, params, x, y, weight);
        benchmark::DoNotOptimize(report);
    }
}
BENCHMARK(BM_NlsSolverWorksheet)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
