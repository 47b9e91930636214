// The spline finds each point's piece by binary search, so 100,000 knots and 100,000 points
// take O((n + m) log n); lowess with n = m = 20,000, f = 2/3 and degree 2 takes O(m (log n + q d^2)),
// beside the form first written (a window shrunk from both ends and a full regression on a built
// design at each point).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "timeseries/smoothers/hodrick_prescott.h"
#include "timeseries/smoothers/lowess.h"
#include "timeseries/smoothers/natural_cubic_spline.h"
#include "tests/timeseries/smoothers/lowess_reference.h"

using namespace velquor;

namespace {

// Uniforms on [0, 1) from a 64-bit LCG.
std::vector<double> uniforms(std::size_t n, std::uint64_t seed) {
    std::vector<double> u(n);
    for (double& v : u) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        v = static_cast<double>(seed >> 11) * 0x1p-53;
    }
    return u;
}

void BM_NaturalCubicSpline(benchmark::State& state) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    std::vector<double> kx = uniforms(n, 1), ky = uniforms(n, 2), points = uniforms(n, 3);
    for (double& v : kx) v *= 1000.0;
    for (double& v : points) v = v * 1100.0 - 50.0;
    std::vector<double> result;
    for (auto _ : state) {
        natural_cubic_spline_interpolate(kx, ky, points, result);
        benchmark::DoNotOptimize(result.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_NaturalCubicSpline)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

template <typename Smoother>
void lowess_bench(benchmark::State& state, Smoother smooth) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const int degree = static_cast<int>(state.range(1));
    std::vector<double> x = uniforms(n, 4), noise = uniforms(n, 5), y(n);
    for (std::size_t i = 0; i < n; ++i) y[i] = std::sin(6.0 * x[i]) + 0.2 * noise[i];
    const std::size_t q = lowess_window_size(n, 0.6666666666666666, degree);
    std::vector<double> result;
    for (auto _ : state) {
        smooth(x, y, q, degree, x, result);
        benchmark::DoNotOptimize(result.data());
    }
}

void BM_Lowess(benchmark::State& state) { lowess_bench(state, lowess_smooth); }
void BM_LowessFirstForm(benchmark::State& state) { lowess_bench(state, lowess_reference::smooth); }
BENCHMARK(BM_Lowess)->Args({2000, 1})->Args({2000, 2})->Args({20000, 1})->Args({20000, 2})
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LowessFirstForm)->Args({2000, 1})->Args({2000, 2})->Args({20000, 1})->Args({20000, 2})
    ->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_HodrickPrescott(benchmark::State& state) {
    const std::vector<double> x = uniforms(static_cast<std::size_t>(state.range(0)), 6);
    std::vector<double> trend, cycle;
    for (auto _ : state) {
        benchmark::DoNotOptimize(hodrick_prescott_trend(x, 1600.0, trend, cycle));
    }
}
BENCHMARK(BM_HodrickPrescott)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
