// forecast_arma over long series (linear in n), the weights, and the m^2-order system behind
// ddacf_of_arma (O(m^6)).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "timeseries/arima/arima_functions.h"
#include "timeseries/arima/arima_polynomials.h"
#include "timeseries/arima/arma_state_covariance.h"
#include "timeseries/arima/arma_weights.h"
#include "timeseries/arima/forecast_arma.h"

using namespace velquor;

namespace {

// A random walk with steps in [-1, 1) from a fixed linear congruential stream.
std::vector<double> walk(std::size_t n) {
    std::vector<double> x(n);
    std::uint64_t state = 88172645463325252ULL;
    double level = 0.0;
    for (double& v : x) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        level += static_cast<double>(state >> 11) / 9007199254740992.0 * 2.0 - 1.0;
        v = level;
    }
    return x;
}

// ARIMA(2, 1, 1) forecasts of n values, 1000 steps ahead.
void BM_ForecastArima(benchmark::State& state) {
    const std::vector<double> x = walk(static_cast<std::size_t>(state.range(0)));
    const std::vector<double> ar = integrate_ar_polynomial({0.4, -0.2}, 1), ma{0.3};
    arma_forecast out;
    for (auto _ : state) {
        forecast_arma(x, 1000, 0.0, ar, ma, 1.0, out);
        benchmark::DoNotOptimize(out.forecast.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ForecastArima)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond)->Complexity();

// The worksheet call arima_forecast over a range of n values: reading, forecasting, the table.
void BM_ArimaForecastFunction(benchmark::State& state) {
    const std::vector<double> values = walk(static_cast<std::size_t>(state.range(0)));
    CellMatrix x(values.size() + 1, 1);
    x(0, 0) = "x";
    for (std::size_t i = 0; i < values.size(); ++i) x(i + 1, 0) = values[i];
    const CellMatrix steps(CellValue(1000.0)), ar(CellValue(0.4)), d(CellValue(1.0)), ma(CellValue(0.3)), none(1, 1);
    for (auto _ : state) benchmark::DoNotOptimize(arima_forecast(x, steps, none, ar, d, ma, none));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ArimaForecastFunction)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond)->Complexity();

// Seasonal ARIMA(1, 1, 1)x(1, 1, 1)_12 forecasts of a million values, 1000 steps ahead.
void BM_ForecastSarima(benchmark::State& state) {
    const std::vector<double> x = walk(1000000);
    const std::vector<double> ar = expand_sarima_ar({0.4}, 1, 12, {0.3}, 1), ma = expand_seasonal_ma({0.3}, 12, {-0.4});
    arma_forecast out;
    for (auto _ : state) {
        forecast_arma(x, 1000, 0.0, ar, ma, 1.0, out);
        benchmark::DoNotOptimize(out.forecast.data());
    }
}
BENCHMARK(BM_ForecastSarima)->Unit(benchmark::kMillisecond);

// psi weights of an AR(50) + MA(10) process: linear in the number of lags.
void BM_MaWeights(benchmark::State& state) {
    const std::vector<double> ar(50, 0.01), ma(10, 0.1);
    for (auto _ : state) benchmark::DoNotOptimize(arma_to_ma_weights(ar, ma, static_cast<int>(state.range(0))));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MaWeights)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMicrosecond)->Complexity();

// The state covariance of an AR(m) process: a system of order m^2.
void BM_StateCovariance(benchmark::State& state) {
    const std::vector<double> ar(static_cast<std::size_t>(state.range(0)), 0.5 / static_cast<double>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(solve_arma_autocovariances(ar, {0.3}, 1.0));
}
BENCHMARK(BM_StateCovariance)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
