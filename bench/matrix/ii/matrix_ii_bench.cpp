// QR and complex QR (Q accumulated by rank-one updates) with their former form beside them,
// covariance and correlation of 100,000 x 50, and the distance matrix of 3000 x 20.
#include <benchmark/benchmark.h>

#include "matrix/complex_qr.h"
#include "matrix/covariance.h"
#include "matrix/qr.h"
#include "matrix/row_matrix_ops.h"
#include "tests/matrix/decomp/matrix_checks.h"
#include "tests/matrix/ii/qr_reference.h"

// Each QR beside the former dense accumulation of Q (one n x n product per reflection, O(n^4)),
// over n = 100, 200, 400 for the growth exponents (bench/matrix/decomp/growth_exponents.py).
static void real_qr(const row_matrix& a) {
    row_matrix q, r;
    qr_decompose(a, q, r);
    benchmark::DoNotOptimize(q.data());
}
static void real_qr_dense_reference(const row_matrix& a) { benchmark::DoNotOptimize(dense_reflection_qr(a).data()); }
// a + i a^T.
static void cplx_qr(const row_matrix& a) {
    row_matrix qr, qi, rr, ri;
    complex_qr(a, transposed(a), qr, qi, rr, ri);
    benchmark::DoNotOptimize(qr.data());
}
static void cplx_qr_dense_reference(const row_matrix& a) {
    row_matrix qr, qi;
    dense_reflection_complex_qr(a, transposed(a), qr, qi);
    benchmark::DoNotOptimize(qr.data());
}

static void BM_Qr(benchmark::State& state, void (*kernel)(const row_matrix&)) {
    const row_matrix a = test_matrix(state.range(0), state.range(0), 1);
    for (auto _ : state) kernel(a);
}
BENCHMARK_CAPTURE(BM_Qr, Real, real_qr)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Arg(500)->Arg(800)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Qr, RealDenseReference, real_qr_dense_reference)
    ->Arg(100)->Arg(200)->Arg(400)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Qr, Complex, cplx_qr)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Qr, ComplexDenseReference, cplx_qr_dense_reference)
    ->Arg(100)->Arg(200)->Arg(400)->Iterations(1)->Unit(benchmark::kMillisecond);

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
