// The kernels that other subsystems call once per p-value or critical value.
#include <benchmark/benchmark.h>

#include "numeric/special_functions.h"

using namespace velquor;

namespace {

void BM_gammp(benchmark::State& state) {
    double a = 0.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(gammp(a, 7.5));
        // a steps by 0.25 from 0.5 through 20.0 and then wraps back. The calls therefore cycle
        // through 79 shapes at the fixed x of 7.5.
        a = a < 20 ? a + 0.25 : 0.5;
    }
}
BENCHMARK(BM_gammp);

void BM_betai(benchmark::State& state) {
    double x = 0.01;
    for (auto _ : state) {
        benchmark::DoNotOptimize(betai(4.5, 12.0, x));
        // x sweeps across (0, 1) in steps of 0.01 and then wraps, for fixed shape parameters 4.5
        // and 12.
        x = x < 0.98 ? x + 0.01 : 0.01;
    }
}
BENCHMARK(BM_betai);

void BM_normal_quantile_nr(benchmark::State& state) {
    double p = 1e-6;
    for (auto _ : state) {
        benchmark::DoNotOptimize(normal_quantile_nr(p));
        // The geometric steps spend many calls on small tail probabilities before reaching central
        // ones.
        p = p < 0.99 ? p * 1.5 : 1e-6;
    }
}
BENCHMARK(BM_normal_quantile_nr);

void BM_igami(benchmark::State& state) {
    // The arguments 1, 10 and 100 give shapes 0.5, 5 and 50.
    const double a = static_cast<double>(state.range(0)) / 2;
    double y = 0.001;
    for (auto _ : state) {
        benchmark::DoNotOptimize(igami(a, y));
        // Each y value is 1.7 times the last, starting again at 0.001 once y reaches 0.9.
        y = y < 0.9 ? y * 1.7 : 0.001;
    }
}
BENCHMARK(BM_igami)->Arg(1)->Arg(10)->Arg(100);

}  // namespace
BENCHMARK_MAIN();
