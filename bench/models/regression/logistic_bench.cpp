// One likelihood evaluation and the whole logistic fit at 200,000 x 50 with weights (the fit's
// time over one evaluation's bounds the number of evaluations it took), and forward selection
// at 50,000 x 60 with every column allowed in.
#include <benchmark/benchmark.h>

#include "logistic_bench_data.h"
#include "models/regression/logistic_estimation.h"
#include "models/regression/logistic_forward_select.h"

using namespace velquor;

namespace {

void BM_logistic_loglik(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0)), p = static_cast<std::size_t>(state.range(1));
    const logistic_problem d = make_logistic_problem(n, p);
    std::vector<double> beta(p + 1, 0.01), g(p + 1);
    row_matrix H(p + 1, std::vector<double>(p + 1));
    double ll = 0;
    for (auto _ : state) {
        logistic_loglik(d.x, d.y, d.w, beta, ll, g, H);
        benchmark::DoNotOptimize(ll);
    }
}
BENCHMARK(BM_logistic_loglik)->Args({200000, 50})->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_fit_logistic_reg(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0)), p = static_cast<std::size_t>(state.range(1));
    const logistic_problem d = make_logistic_problem(n, p);
    for (auto _ : state) {
        const logistic_fit fit = fit_logistic_reg(d.x, d.y, d.w);
        benchmark::DoNotOptimize(fit.estimates.data());
    }
}
BENCHMARK(BM_fit_logistic_reg)->Args({200000, 50})->Unit(benchmark::kMillisecond)->Iterations(2);

// Every column may enter: one full Hessian per step, one refit per entry.
void BM_forward_select_logistic_reg(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0)), p = static_cast<std::size_t>(state.range(1));
    const logistic_problem d = make_logistic_problem(n, p);
    std::size_t entered = 0;
    for (auto _ : state) {
        entered = forward_select_logistic_reg(d.x, d.y, d.w, 1.0, static_cast<int>(p), {}).selected_columns.size();
    }
    state.counters["entered"] = static_cast<double>(entered);
}
BENCHMARK(BM_forward_select_logistic_reg)->Args({50000, 60})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
