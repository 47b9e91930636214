// arima and sarima at their default 200 generations (10,050 objective evaluations each), and
// one evaluation of each objective alone.
#include <benchmark/benchmark.h>

#include <vector>

#include "timeseries/arima/arima_functions.h"
#include "timeseries/arima/arima_objectives.h"
#include "timeseries/arima/arima_polynomials.h"
#include "timeseries/arima/simulate_arma.h"

using namespace velquor;

namespace {

// A header "x" in row 0, with the values from row 1 down.
CellMatrix column(const std::vector<double>& values) {
    CellMatrix x(values.size() + 1, 1);
    x(0, 0) = "x";
    for (std::size_t i = 0; i < values.size(); ++i) x(i + 1, 0) = values[i];
    return x;
}

// A single cell holding v.
CellMatrix one(double v) { return CellMatrix(CellValue(v)); }

// integrate_ar_polynomial with 1 folds one difference into the AR side, so the simulated series is
// the ARIMA(3,1,2) that BM_Arima312 fits.
std::vector<double> arima312_series() {
    return simulate_arma(5000, integrate_ar_polynomial({0.5, -0.2, 0.1}, 1), {0.3, 0.2}, 0.0, 1.0, 3);
}

std::vector<double> sarima_series() {
    return simulate_arma(2000, expand_sarima_ar({0.5}, 0, 12, {0.3}, 1), expand_seasonal_ma({0.3}, 12, {-0.5}), 0.0,
                         1.0, 3);
}

// ARIMA(3,1,2) on 5,000 values.
void BM_Arima312(benchmark::State& state) {
    const CellMatrix x = column(arima312_series()), none(1, 1);
    // The CellMatrix holding false is rebuilt on every pass, so its construction is timed together
    // with the fit.
    for (auto _ : state)
        benchmark::DoNotOptimize(arima(x, CellMatrix(CellValue(false)), one(3), one(1), one(2), none, none, none,
                                       none, none));
}
BENCHMARK(BM_Arima312)->Unit(benchmark::kMillisecond);

// SARIMA(1,0,1)x(1,1,1)_12 on 2,000 values.
void BM_Sarima101x111(benchmark::State& state) {
    const CellMatrix x = column(sarima_series()), none(1, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(sarima(x, CellMatrix(CellValue(false)), one(1), one(0), one(1), one(12), one(1),
                                        one(1), one(1), none, none, none, none, none));
}
BENCHMARK(BM_Sarima101x111)->Unit(benchmark::kMillisecond);

// One evaluation of each objective: the engine's unit of work.
void BM_ArimaObjective(benchmark::State& state) {
    // The series is differenced once, outside the loop, to match the d of 1 used in the
    // simulation. The point's six entries are 0.0 followed by the three AR and two MA coefficients
    // the series was drawn with.
    GenericFunction3 f(3, 2, difference_series(arima312_series(), 1));
    const std::vector<double> point{0.0, 0.5, -0.2, 0.1, 0.3, 0.2};
    for (auto _ : state) benchmark::DoNotOptimize(f(point));
}
BENCHMARK(BM_ArimaObjective)->Unit(benchmark::kMicrosecond);

void BM_SarimaObjective(benchmark::State& state) {
    // The point's five entries are 0.0 and then 0.5, 0.3, 0.3 and -0.5: the AR, seasonal AR, MA
    // and seasonal MA values of sarima_series. The objective is therefore evaluated at the true
    // parameters.
    GenericFunctionForSARIMA f(1, 1, 12, 1, 1, seasonal_difference_series(sarima_series(), 0, 12, 1));
    const std::vector<double> point{0.0, 0.5, 0.3, 0.3, -0.5};
    for (auto _ : state) benchmark::DoNotOptimize(f(point));
}
BENCHMARK(BM_SarimaObjective)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
