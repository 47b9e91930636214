// function_eval's work over a full worksheet column (1,048,575 rows x 10 variables): the formula
// compiled once and evaluated per row, against the same formula written in C++, and the whole
// worksheet function with its range conversions.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "numeric/formula/formula_functions.h"
#include "numeric/formula/generic_function.h"

using namespace velquor;

namespace {

// BM_FunctionEvalWorksheet adds a header row, giving 1,048,576 rows of cells.
constexpr std::size_t k_rows = 1048575;
constexpr std::size_t k_variables = 10;
// hand_written must compute this same expression, with x1..x10 read from x[0]..x[9].
const char* const k_formula = "x1 + x2 * x3 - x4 / x5 + x6 * x7 - x8 + x9 * x10";

double hand_written(const std::vector<double>& x) {
    return x[0] + x[1] * x[2] - x[3] / x[4] + x[5] * x[6] - x[7] + x[8] * x[9];
}

std::vector<std::string> variable_names() {
    std::vector<std::string> names;
    // The names run x1..x10 in order, so column j of each row binds to variable x(j+1).
    for (std::size_t j = 1; j <= k_variables; ++j) names.push_back("x" + std::to_string(j));
    return names;
}

const std::vector<std::vector<double>>& rows() {
    // The static local is filled once, on the first call. Each benchmark calls rows() before its
    // timed loop, so data generation is never timed.
    static const std::vector<std::vector<double>> data = [] {
        std::mt19937 generator(7);
        // Keeping values in 0.5..2.0 keeps x5 away from zero, so the division stays finite.
        std::uniform_real_distribution<double> uniform(0.5, 2.0);
        std::vector<std::vector<double>> r(k_rows, std::vector<double>(k_variables));
        for (auto& row : r)
            for (double& v : row) v = uniform(generator);
        return r;
    }();
    return data;
}

void BM_FormulaRows(benchmark::State& state) {
    const auto& data = rows();
    std::vector<double> out(data.size());
    for (auto _ : state) {
        // The GenericFunction is built inside the loop, so each iteration includes one compilation
        // of the formula followed by 1,048,575 evaluations.
        GenericFunction f(k_formula, variable_names(), false, "x");
        for (std::size_t i = 0; i < data.size(); ++i) out[i] = f.value(data[i]);
        benchmark::DoNotOptimize(out.data());
    }
    // Reporting rows as items puts all three benchmarks on the same rows-per-second scale.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(data.size()));
}
BENCHMARK(BM_FormulaRows)->Unit(benchmark::kMillisecond);

void BM_HandWrittenRows(benchmark::State& state) {
    const auto& data = rows();
    std::vector<double> out(data.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < data.size(); ++i) out[i] = hand_written(data[i]);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(data.size()));
}
BENCHMARK(BM_HandWrittenRows)->Unit(benchmark::kMillisecond);

void BM_FunctionEvalWorksheet(benchmark::State& state) {
    const auto& data = rows();
    const std::vector<std::string> names = variable_names();
    CellMatrix x(data.size() + 1, k_variables);
    // Row 0 holds the variable names, and the data starts at row 1.
    for (std::size_t j = 0; j < k_variables; ++j) x(0, j) = names[j];
    for (std::size_t i = 0; i < data.size(); ++i)
        for (std::size_t j = 0; j < k_variables; ++j) x(i + 1, j) = data[i][j];
    CellMatrix func(1, 1);
    func(0, 0) = k_formula;
    for (auto _ : state) {
        CellMatrix result = function_eval(func, x);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(data.size()));
}
BENCHMARK(BM_FunctionEvalWorksheet)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
