// diff_evol_nls_solver with its defaults (50 members, 200 generations) over 10,000 rows, about
// 10^8 formula evaluations, against the same number of evaluations of the compiled formula
// alone: the solver should cost little beyond its formula.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "numeric/formula/formula_binding.h"
#include "optim/evolution/evolution_functions.h"
#include "tests/addin/range_builder.h"

using namespace velquor;

namespace {

constexpr std::size_t k_rows = 10000;
constexpr std::size_t k_members = 50;
constexpr std::size_t k_generations = 200;
// The start population and one trial per member in every generation.
constexpr std::size_t k_evaluations = k_members * (k_generations + 1) * k_rows;
const char* const k_formula = "a * exp(-b * x) + c";

struct bench_data {
    CellMatrix x{k_rows + 1, 1};
    CellMatrix y{k_rows + 1, 1};
};

const bench_data& data() {
    static const bench_data d = [] {
        bench_data made;
        std::mt19937 generator(11);
        std::normal_distribution<double> noise(0.0, 0.05);
        made.x(0, 0) = "x";
        made.y(0, 0) = "y";
        for (std::size_t i = 1; i <= k_rows; ++i) {
            const double x = 5.0 * static_cast<double>(i) / k_rows;
            made.x(i, 0) = x;
            made.y(i, 0) = 3.0 * std::exp(-0.7 * x) + 0.5 + noise(generator);
        }
        return made;
    }();
    return d;
}

void BM_DiffEvolNlsSolver(benchmark::State& state) {
    const bench_data& d = data();
    const CellMatrix func = range_of({{k_formula}});
    const CellMatrix bounds = range_of({{"a", 0.0, 10.0}, {"b", 0.0, 5.0}, {"c", -5.0, 5.0}});
    const CellMatrix none = range_of({{E}});
    for (auto _ : state) {
        CellMatrix report = diff_evol_nls_solver(func, bounds, d.x, d.y, none, none, none);
        benchmark::DoNotOptimize(report);
    }
    state.counters["formula_evaluations"] = static_cast<double>(k_evaluations);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(k_evaluations));
}
BENCHMARK(BM_DiffEvolNlsSolver)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same number of evaluations of the compiled formula: parameters written once per pass,
// then x and the formula for every row.
void BM_CompiledFormulaAlone(benchmark::State& state) {
    const bench_data& d = data();
    std::vector<double> x(k_rows);
    for (std::size_t i = 0; i < k_rows; ++i) x[i] = d.x(i + 1, 0).NumericValue();
    const formula_variables found = scan_formula(k_formula);
    compiled_formula formula(k_formula, found.variables);
    double* slots = formula.slots();
    const int a = formula_variable_slot(found.variables, "a"), b = formula_variable_slot(found.variables, "b"),
              c = formula_variable_slot(found.variables, "c"), xs = formula_variable_slot(found.variables, "x");
    for (auto _ : state) {
        double sum = 0.0;
        for (std::size_t pass = 0; pass < k_members * (k_generations + 1); ++pass) {
            slots[a] = 3.0 + 1e-6 * static_cast<double>(pass);
            slots[b] = 0.7;
            slots[c] = 0.5;
            for (std::size_t i = 0; i < k_rows; ++i) {
                slots[xs] = x[i];
                sum += formula.value();
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["formula_evaluations"] = static_cast<double>(k_evaluations);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(k_evaluations));
}
BENCHMARK(BM_CompiledFormulaAlone)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
