// ts_acf and ts_ccf of 1,000,000 values at maxLag 500 beside plain dot-product loops doing the
// same products one lag at a time, and the Mann-Kendall test of 1,000,000 values.
#include <benchmark/benchmark.h>

#include <vector>

#include "tests/timeseries/diagnostics/series_fixtures.h"
#include "timeseries/diagnostics/diagnostics_functions.h"
#include "timeseries/diagnostics/mann_kendall.h"
#include "timeseries/diagnostics/sample_correlations.h"

using namespace velquor;

namespace {

constexpr std::size_t n = 1000000;
constexpr int max_lag = 500;

const std::vector<double>& series_x() {
    static const std::vector<double> x = ar1_series(1, n, 0.5);
    return x;
}
const std::vector<double>& series_y() {
    static const std::vector<double> y = ar1_series(2, n, -0.3);
    return y;
}

// The reference rate: one plain loop per lag over the n - k products of that lag.
void BM_PlainDotProductsAcfWork(benchmark::State& state) {
    const std::vector<double>& x = series_x();
    std::vector<double> sums(max_lag + 1);
    for (auto _ : state) {
        for (std::size_t k = 0; k <= max_lag; ++k) {
            double s = 0.0;
            for (std::size_t t = 0; t + k < n; ++t) s += x[t + k] * x[t];
            sums[k] = s;
        }
        benchmark::DoNotOptimize(sums.data());
    }
}
BENCHMARK(BM_PlainDotProductsAcfWork)->Unit(benchmark::kMillisecond);

void BM_SampleAcf(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(sample_acf(series_x(), max_lag));
}
BENCHMARK(BM_SampleAcf)->Unit(benchmark::kMillisecond);

void BM_CrossCorrelations(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(cross_correlations(series_x(), series_y(), -max_lag, max_lag));
}
BENCHMARK(BM_CrossCorrelations)->Unit(benchmark::kMillisecond);

// The worksheet functions, reading the column of cells as well.
void BM_TsAcfWorksheet(benchmark::State& state) {
    const CellMatrix x = column_of(series_x()), lag = one(max_lag);
    for (auto _ : state) benchmark::DoNotOptimize(ts_acf(x, lag));
}
BENCHMARK(BM_TsAcfWorksheet)->Unit(benchmark::kMillisecond);

void BM_TsCcfWorksheet(benchmark::State& state) {
    const CellMatrix x = column_of(series_x()), y = column_of(series_y()), lag = one(max_lag);
    for (auto _ : state) benchmark::DoNotOptimize(ts_ccf(x, y, lag));
}
BENCHMARK(BM_TsCcfWorksheet)->Unit(benchmark::kMillisecond);

// Values with many ties (1000 levels) and a trend, so the merge and the tie groups both work.
void BM_MannKendallWorksheet(benchmark::State& state) {
    lcg_uniforms u(3);
    std::vector<double> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<double>(static_cast<int>(u.next() * 1000) + i / 1000);
    const CellMatrix x = column_of(v);
    for (auto _ : state) benchmark::DoNotOptimize(Mann_Kendall_trend_test(x, left_out));
}
BENCHMARK(BM_MannKendallWorksheet)->Unit(benchmark::kMillisecond);

void BM_MannKendallS(benchmark::State& state) {
    const std::vector<double>& x = series_x();
    for (auto _ : state) benchmark::DoNotOptimize(mann_kendall_s(x));
}
BENCHMARK(BM_MannKendallS)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
