// Holt_Winters of type 3 and garch on 20,000 values (at most 10000 minimiser steps of up to
// k + 2 objective calls, each O(n)), and one evaluation of each objective alone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "timeseries/arima/draw_normals.h"
#include "timeseries/simplex/garch.h"
#include "timeseries/simplex/holt_winters.h"
#include "timeseries/simplex/simplex_functions.h"

using namespace velquor;

namespace {

// 20,000 values for every series here.
constexpr std::size_t n = 20000;

// A header "x" in row 0, with the values from row 1 down.
CellMatrix column(const std::vector<double>& values) {
    CellMatrix x(values.size() + 1, 1);
    x(0, 0) = "x";
    for (std::size_t i = 0; i < values.size(); ++i) x(i + 1, 0) = values[i];
    return x;
}

// A single cell holding v.
CellMatrix one(double v) { return CellMatrix(CellValue(v)); }

// Trend and a period-12 multiplicative season with noise.
std::vector<double> seasonal_series() {
    // 6.283185307179586 is 2π, so the season repeats every 12 steps and scales the level by up to
    // 20% either way. The trend runs from 100 at t = 0 to about 300 at t = 19,999.
    const std::vector<double> e = draw_normals(n, 0.0, 1.0, 7);
    std::vector<double> x(n);
    for (std::size_t t = 0; t < n; ++t)
        x[t] = (100 + 0.01 * t) * (1 + 0.2 * std::sin(6.283185307179586 * t / 12)) + e[t];
    return x;
}

std::vector<double> garch_series() {
    const std::vector<double> z = draw_normals(n, 0.0, 1.0, 11);
    std::vector<double> r(n);
    // The start is the GARCH(1,1) unconditional variance, 0.1 / (1 - 0.1 - 0.8) = 1.0. It is used
    // for t = 0, where there is no previous return.
    double h = 0.1 / (1 - 0.1 - 0.8);
    for (std::size_t t = 0; t < n; ++t) {
        if (t > 0) h = 0.1 + 0.1 * r[t - 1] * r[t - 1] + 0.8 * h;
        r[t] = std::sqrt(h) * z[t];
    }
    return r;
}

void BM_HoltWintersType3(benchmark::State& state) {
    const CellMatrix x = column(seasonal_series());
    // The two one(12) arguments are built anew on every pass, so their construction is timed
    // together with the fit.
    for (auto _ : state) benchmark::DoNotOptimize(Holt_Winters(x, one(3), one(12), one(12), CellMatrix(1, 1), one(0)));
}
BENCHMARK(BM_HoltWintersType3)->Unit(benchmark::kMillisecond);

void BM_HoltWintersSeasonalObjective(benchmark::State& state) {
    const std::vector<double> x = seasonal_series();
    // aux holds n + 1 entries: aux[0] carries 12, the period the series is built with, and all the
    // rest are 1.0.
    std::vector<double> aux(n + 1, 1.0);
    aux[0] = 12;
    for (auto _ : state) benchmark::DoNotOptimize(holt_winters_sse_seasonal(x, {0, 0.3, 0.1, 0.1}, aux));
}
BENCHMARK(BM_HoltWintersSeasonalObjective)->Unit(benchmark::kMicrosecond);

void BM_Garch(benchmark::State& state) {
    const CellMatrix r = column(garch_series());
    for (auto _ : state) benchmark::DoNotOptimize(garch(r, one(0.05), one(0.1), one(0.8)));
}
BENCHMARK(BM_Garch)->Unit(benchmark::kMillisecond);

void BM_GarchObjective(benchmark::State& state) {
    const std::vector<double> r = garch_series();
    // The objective is evaluated once per pass at a fixed point whose last three entries, 0.1, 0.1
    // and 0.8, are the parameters garch_series was drawn with.
    for (auto _ : state) benchmark::DoNotOptimize(garch_neg_log_likelihood(r, {0, 0.1, 0.1, 0.8}, {}));
}
BENCHMARK(BM_GarchObjective)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
