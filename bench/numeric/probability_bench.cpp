// The tables fill every cell with one call of a checked distribution function.
#include <benchmark/benchmark.h>

#include "numeric/probability_functions.h"

using namespace velquor;

namespace {

void BM_prob_t_table(benchmark::State& state) {
    // prob_t_table takes no argument, so every iteration rebuilds the same table.
    for (auto _ : state) benchmark::DoNotOptimize(prob_t_table());
}
BENCHMARK(BM_prob_t_table)->Unit(benchmark::kMillisecond);

void BM_prob_chi_table(benchmark::State& state) {
    // The argument, 0, 10 or 10000, is wrapped in a one-cell matrix, so the chi table is timed at
    // three values of nc.
    const CellMatrix nc{CellValue(static_cast<double>(state.range(0)))};
    for (auto _ : state) benchmark::DoNotOptimize(prob_chi_table(nc));
}
BENCHMARK(BM_prob_chi_table)->Arg(0)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_prob_f_table(benchmark::State& state) {
    // The F table is timed at a single value, 0.95, passed as a one-cell matrix.
    const CellMatrix p{CellValue(0.95)};
    for (auto _ : state) benchmark::DoNotOptimize(prob_f_table(p));
}
BENCHMARK(BM_prob_f_table)->Unit(benchmark::kMillisecond);

}  // namespace
