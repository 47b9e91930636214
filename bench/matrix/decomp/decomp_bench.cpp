// The decompositions at the sizes their callers meet: SVD of a 2000 x 200 data matrix, symmetric
// and general eigen problems of order 500. Each run starts from a fresh copy of the input.
//
// Below them, every square kernel over n = 100, 200, 400 (800 where cheap), for the growth
// exponent: the slope of log time on log n (growth_exponents.py beside this file reads the JSON
// output). The QR kernels have theirs in bench/matrix/ii.
#include <benchmark/benchmark.h>

#include "bench/matrix/decomp/bench_matrices.h"
#include "matrix/banded_solvers.h"
#include "matrix/cholesky.h"
#include "matrix/complex_eigen.h"
#include "matrix/gauss_jordan.h"
#include "matrix/general_eigen.h"
#include "matrix/lu.h"
#include "matrix/pinv.h"
#include "matrix/schur.h"
#include "matrix/svd.h"
#include "matrix/sym_eigen.h"
#include "tests/matrix/lu_reference.h"

using namespace velquor;

static void BM_Svd(benchmark::State& state) {
    const row_matrix a = test_matrix(state.range(0), state.range(1), 1);
    for (auto _ : state) {
        row_matrix u = a;
        std::vector<double> w;
        row_matrix v;
        svd(u, w, v);
        benchmark::DoNotOptimize(w.data());
    }
}
BENCHMARK(BM_Svd)->Args({2000, 200})->Unit(benchmark::kMillisecond);

static void BM_PseudoInverse(benchmark::State& state) {
    const row_matrix a = test_matrix(state.range(0), state.range(1), 2);
    for (auto _ : state) benchmark::DoNotOptimize(moore_penrose_inverse(a));
}
BENCHMARK(BM_PseudoInverse)->Args({2000, 200})->Unit(benchmark::kMillisecond);

static void BM_SymmetricEigen(benchmark::State& state) {
    const row_matrix a = symmetric_test_matrix(state.range(0), 3);
    for (auto _ : state) {
        std::vector<double> values;
        row_matrix vectors;
        symmetric_eigen(a, values, vectors);
        benchmark::DoNotOptimize(values.data());
    }
}
BENCHMARK(BM_SymmetricEigen)->Arg(500)->Unit(benchmark::kMillisecond);

static void BM_GeneralEigen(benchmark::State& state) {
    const row_matrix a = test_matrix(state.range(0), state.range(0), 4);
    for (auto _ : state) {
        std::vector<double> re, im;
        row_matrix vectors;
        benchmark::DoNotOptimize(general_eigen(a, re, im, vectors));
    }
}
BENCHMARK(BM_GeneralEigen)->Arg(500)->Unit(benchmark::kMillisecond);

// ---- Growth series: BM_Growth/<kernel>/<n> ----

using square_input = row_matrix (*)(std::size_t n);
using kernel_call = void (*)(const row_matrix& a);

static void BM_Growth(benchmark::State& state, square_input input, kernel_call kernel) {
    const row_matrix a = input(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) kernel(a);
}

static row_matrix random_square(std::size_t n) { return test_matrix(n, n, 10 + n); }
static row_matrix random_symmetric(std::size_t n) { return symmetric_test_matrix(n, 10 + n); }

// A A^T + n I: symmetric positive definite.
static row_matrix positive_definite(std::size_t n) {
    const row_matrix a = random_square(n);
    row_matrix s = product(a, transpose_of(a));
    for (std::size_t i = 0; i < n; ++i) {
        s[i][i] += static_cast<double>(n);
        for (std::size_t j = 0; j < i; ++j) s[j][i] = s[i][j];
    }
    return s;
}

static void lu(const row_matrix& a) {
    row_matrix copy = a;
    std::vector<int> indx;
    double d = 1.0;
    benchmark::DoNotOptimize(lu_decompose(copy, indx, d));
}
static void det(const row_matrix& a) { benchmark::DoNotOptimize(determinant(a)); }
// The former LU, walking column j down the rows at each step, beside the kernel: the copy in and
// out and the determinant's own work as lu_decompose and determinant do them.
static double column_walking_lu(row_matrix& A, double& d) {
    const int n = static_cast<int>(A.size());
    nr_matrix a(1, n, 1, n);
    nr_ivector indx(1, n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) a[i + 1][j + 1] = A[i][j];
    d = 1.0;
    const std::string message = column_walking_ludcmp(a.get(), n, indx.get(), &d);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) A[i][j] = a[i + 1][j + 1];
    return message.empty() ? 0.0 : 1.0;
}
static void lu_reference(const row_matrix& a) {
    row_matrix copy = a;
    double d = 1.0;
    benchmark::DoNotOptimize(column_walking_lu(copy, d));
}
static void det_reference(const row_matrix& a) {
    row_matrix copy = a;
    double maxabs = 0.0;
    for (const auto& row : copy)
        for (double v : row) maxabs = std::fmax(maxabs, std::fabs(v));
    double d = 1.0;
    column_walking_lu(copy, d);
    for (std::size_t i = 0; i < copy.size(); ++i) d = d * copy[i][i];
    benchmark::DoNotOptimize(maxabs * 2.220446049250313e-14 >= std::fabs(d) ? 0.0 : d);
}
static void cholesky(const row_matrix& a) { benchmark::DoNotOptimize(cholesky_decompose(a)); }
static void inverse(const row_matrix& a) { benchmark::DoNotOptimize(gauss_jordan_inverse(a)); }
static void pseudo_inverse(const row_matrix& a) { benchmark::DoNotOptimize(moore_penrose_inverse(a)); }
static void singular_values(const row_matrix& a) {
    row_matrix u = a, v;
    std::vector<double> w;
    svd(u, w, v);
    benchmark::DoNotOptimize(w.data());
}
static void sym_eigen(const row_matrix& a) {
    std::vector<double> values;
    row_matrix vectors;
    symmetric_eigen(a, values, vectors);
    benchmark::DoNotOptimize(values.data());
}
static void gen_eigen(const row_matrix& a) {
    std::vector<double> re, im;
    row_matrix vectors;
    benchmark::DoNotOptimize(general_eigen(a, re, im, vectors));
}
// a + i a^T: order n complex, solved through the real embedding of order 2n.
static void cplx_eigen(const row_matrix& a) {
    std::vector<double> re, im;
    std::vector<row_matrix> vectors;
    benchmark::DoNotOptimize(complex_eigen(a, transpose_of(a), re, im, vectors));
}
static void schur(const row_matrix& a) {
    row_matrix qr, qi, rr, ri;
    benchmark::DoNotOptimize(schur_decompose(a, qr, qi, rr, ri));
}

static void square_sizes(benchmark::internal::Benchmark* b) {
    b->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);
}
BENCHMARK_CAPTURE(BM_Growth, Lu, random_square, lu)->Apply(square_sizes)->Arg(800);
BENCHMARK_CAPTURE(BM_Growth, LuColumnWalkingReference, random_square, lu_reference)->Apply(square_sizes)->Arg(800);
BENCHMARK_CAPTURE(BM_Growth, Determinant, random_square, det)->Apply(square_sizes)->Arg(800);
BENCHMARK_CAPTURE(BM_Growth, DeterminantColumnWalkingReference, random_square, det_reference)
    ->Apply(square_sizes)
    ->Arg(800);
BENCHMARK_CAPTURE(BM_Growth, Cholesky, positive_definite, cholesky)->Apply(square_sizes)->Arg(800);
BENCHMARK_CAPTURE(BM_Growth, Inverse, random_square, inverse)->Apply(square_sizes)->Arg(800);
BENCHMARK_CAPTURE(BM_Growth, Svd, random_square, singular_values)->Apply(square_sizes);
BENCHMARK_CAPTURE(BM_Growth, PseudoInverse, random_square, pseudo_inverse)->Apply(square_sizes);
BENCHMARK_CAPTURE(BM_Growth, SymmetricEigen, random_symmetric, sym_eigen)->Apply(square_sizes);
BENCHMARK_CAPTURE(BM_Growth, GeneralEigen, random_square, gen_eigen)->Apply(square_sizes);
BENCHMARK_CAPTURE(BM_Growth, ComplexEigen, random_square, cplx_eigen)->Apply(square_sizes);
BENCHMARK_CAPTURE(BM_Growth, Schur, random_square, schur)->Apply(square_sizes);

// The banded solvers are linear: n in hundreds of thousands, diagonally dominant bands.
static void BM_GrowthTridiagonal(benchmark::State& state) {
    const std::size_t n = state.range(0);
    const std::vector<double> a(n - 1, -1.0), b(n, 4.0), c(n - 1, 1.0), r(n, 1.0);
    for (auto _ : state) {
        std::vector<double> x;
        tridiagonalMatrixSolver(a, b, c, r, x);
        benchmark::DoNotOptimize(x.data());
    }
}
BENCHMARK(BM_GrowthTridiagonal)->Arg(100000)->Arg(200000)->Arg(400000)->Unit(benchmark::kMillisecond);

// The solver works in its bands: a fresh copy each run, outside the timing.
static void BM_GrowthPentadiagonal(benchmark::State& state) {
    const std::size_t n = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<double> e(n - 2, 1.0), c(n - 1, -1.0), d(n, 6.0), a(n - 1, -1.0), b(n - 2, 1.0), r(n, 1.0), x;
        state.ResumeTiming();
        pentagonalMatrixSolver(e, c, d, a, b, r, x);
        benchmark::DoNotOptimize(x.data());
    }
}
BENCHMARK(BM_GrowthPentadiagonal)->Arg(100000)->Arg(200000)->Arg(400000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
