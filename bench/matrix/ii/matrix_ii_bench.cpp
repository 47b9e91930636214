// QR at n = 200 (Q formed by one dense n x n product per reflection, O(n^4)), the complex QR
// beside it, covariance and correlation of 100,000 x 50, and the distance matrix of 3000 x 20.
#include <benchmark/benchmark.h>

#include "matrix/complex_qr.h"
#include "matrix/covariance.h"
#include "matrix/qr.h"
#include "tests/matrix/decomp/matrix_checks.h"

static void BM_Qr(benchmark::State& state) {
    const row_matrix a = test_matrix(state.range(0), state.range(0), 1);
    for (auto _ : state) {
        row_matrix q, r;
        qr_decompose(a, q, r);
        benchmark::DoNotOptimize(q.data());
    }
}
BENCHMARK(BM_Qr)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

static void BM_ComplexQr(benchmark::State& state) {
    const row_matrix re = test_matrix(state.range(0), state.range(0), 2), im = test_matrix(state.range(0), state.range(0), 3);
    for (auto _ : state) {
        row_matrix qr, qi, rr, ri;
        complex_qr(re, im, qr, qi, rr, ri);
        benchmark::DoNotOptimize(qr.data());
    }
}
BENCHMARK(BM_ComplexQr)->Arg(200)->Unit(benchmark::kMillisecond);

static void BM_Covariance(benchmark::State& state) {
    const row_matrix x = test_matrix(state.range(0), state.range(1), 4);
    for (auto _ : state) benchmark::DoNotOptimize(covariance_matrix(x));
}
BENCHMARK(BM_Covariance)->Args({100000, 50})->Unit(benchmark::kMillisecond);

static void BM_Correlation(benchmark::State& state) {
    const row_matrix x = test_matrix(state.range(0), state.range(1), 5);
    for (auto _ : state) benchmark::DoNotOptimize(correlation_matrix(x));
}
BENCHMARK(BM_Correlation)->Args({100000, 50})->Unit(benchmark::kMillisecond);

static void BM_Distance(benchmark::State& state) {
    const row_matrix x = test_matrix(state.range(0), state.range(1), 6);
    const double power = static_cast<double>(state.range(2));
    for (auto _ : state) benchmark::DoNotOptimize(distance_matrix(x, power));
}
// Euclidean, Manhattan and a general power (3) that needs pow per element.
BENCHMARK(BM_Distance)->Args({3000, 20, 2})->Args({3000, 20, 1})->Args({3000, 20, 3})->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
