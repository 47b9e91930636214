// QR and complex QR (Q accumulated by rank-one updates) with their former form beside them,
// covariance and correlation of 100,000 x 50, and the distance matrix of 3000 x 20.
#include <benchmark/benchmark.h>

#include "matrix/complex_qr.h"
#include "matrix/covariance.h"
#include "matrix/qr.h"
#include "matrix/row_matrix_ops.h"
#include "tests/matrix/decomp/matrix_checks.h"
#include "tests/matrix/ii/qr_reference.h"

using namespace velquor;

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

// The reductions alone (R and the reflections, no Q) beside their former forms, which walked
// each later column down the rows.
template <void (*core)(double**, int, double*, double*)>
static void real_core(const row_matrix& A) {
    const int n = static_cast<int>(A.size());
    nr_matrix a(1, n, 1, n);
    nr_dvector c(1, n), d(1, n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) a[i + 1][j + 1] = A[i][j];
    core(a.get(), n, c.get(), d.get());
    benchmark::DoNotOptimize(d.get());
}
template <void (*core)(complex_row_matrix&, std::vector<double>&, std::vector<std::complex<double>>&)>
static void cplx_core(const row_matrix& A) {
    complex_row_matrix a = to_complex_matrix(A, transposed(A));
    std::vector<double> c;
    std::vector<std::complex<double>> d;
    core(a, c, d);
    benchmark::DoNotOptimize(d.data());
}
BENCHMARK_CAPTURE(BM_Qr, RealCore, real_core<qr_core>)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Qr, RealCoreColumnWalkingReference, real_core<column_walking_qr_core>)
    ->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Qr, ComplexCore, cplx_core<complex_qr_core>)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Qr, ComplexCoreColumnWalkingReference, cplx_core<column_walking_complex_qr_core>)
    ->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Unit(benchmark::kMillisecond);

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
