// The elementary kernels on reproducible dense matrices, and two worksheet calls.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "matrix/cholesky.h"
#include "matrix/fraction.h"
#include "matrix/gauss_jordan.h"
#include "matrix/lu.h"
#include "matrix/matrix_c.h"
#include "matrix/matrix_functions.h"
#include "matrix/row_matrix_ops.h"
#include "tests/matrix/decomp/matrix_checks.h"

using namespace velquor;

namespace {

// The tests' reproducible dense matrices.
row_matrix dense(std::size_t m, std::size_t n, std::uint64_t seed) { return test_matrix(m, n, seed); }

// A A^T + n I: symmetric positive definite, exactly symmetric.
row_matrix spd(std::size_t n, std::uint64_t seed) {
    // The base matrix comes from the same seeded generator as every other input here, so spd(n, 7)
    // gives the same matrix on every run.
    row_matrix a = dense(n, n, seed);
    // A matrix times its own transpose is symmetric positive semidefinite; the diagonal shift
    // below raises every eigenvalue by n, which makes it strictly positive definite.
    row_matrix s = matrix_multiply(a, matrix_transpose(a));
    for (std::size_t i = 0; i < n; ++i) {
        s[i][i] += static_cast<double>(n);
        // Only j < i is written, and the upper entries s[j][i] it reads are never touched by this
        // loop, so each lower entry becomes a copy of the final upper one.
        for (std::size_t j = 0; j < i; ++j) s[i][j] = s[j][i];
    }
    return s;
}

// Copies a row_matrix cell by cell into a range of the same shape; the column count is read from
// the first row, so m needs at least one row and rows as long as the first.
CellMatrix as_range(const row_matrix& m) {
    CellMatrix r(m.size(), m[0].size());
    for (std::size_t i = 0; i < m.size(); ++i)
        for (std::size_t j = 0; j < m[0].size(); ++j) r(i, j) = m[i][j];
    return r;
}

}  // namespace

// Both operands are built once, before the timed loop, from different seeds; DoNotOptimize keeps
// each product from being discarded as unused.
static void BM_MatrixMultiply(benchmark::State& state) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const row_matrix a = dense(n, n, 1), b = dense(n, n, 2);
    for (auto _ : state) benchmark::DoNotOptimize(matrix_multiply(a, b));
}
BENCHMARK(BM_MatrixMultiply)->Arg(100)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond);

static void BM_MatrixCProduct(benchmark::State& state) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    // Seeds 1 and 2 are the same as in the row_matrix product, so the two multiplications are
    // timed on the same values.
    const matrix_c a(dense(n, n, 1)), b(dense(n, n, 2));
    for (auto _ : state) benchmark::DoNotOptimize(a * b);
}
BENCHMARK(BM_MatrixCProduct)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

static void BM_DirectProduct(benchmark::State& state) {
    const matrix_c a(dense(40, 40, 3)), b(dense(40, 40, 4));
    for (auto _ : state) benchmark::DoNotOptimize(direct_product(a, b));
}
BENCHMARK(BM_DirectProduct)->Unit(benchmark::kMillisecond);

static void BM_GaussJordanInverse(benchmark::State& state) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const row_matrix a = dense(n, n, 5);
    for (auto _ : state) benchmark::DoNotOptimize(gauss_jordan_inverse(a));
}
BENCHMARK(BM_GaussJordanInverse)->Arg(100)->Arg(300)->Arg(500)->Unit(benchmark::kMillisecond);

static void BM_Determinant(benchmark::State& state) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    // Seed 6 is also the input of BM_LuDecompose, so the determinant and the bare factorisation
    // are timed on the same matrix.
    const row_matrix a = dense(n, n, 6);
    for (auto _ : state) benchmark::DoNotOptimize(determinant(a));
}
BENCHMARK(BM_Determinant)->Arg(100)->Arg(300)->Arg(500)->Unit(benchmark::kMillisecond);

// The factorisation alone, on a copy as LAPACK's dgetrf gets one in matrix_decomp_lapack_bench.
static void BM_LuDecompose(benchmark::State& state) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const row_matrix a = dense(n, n, 6);
    std::vector<int> indx;
    double d = 0.0;
    for (auto _ : state) {
        // A fresh copy each iteration, so every call starts from the unfactored matrix; the cost
        // of the copy falls inside the timing.
        row_matrix lu = a;
        benchmark::DoNotOptimize(lu_decompose(lu, indx, d));
    }
}
BENCHMARK(BM_LuDecompose)->Arg(500)->Unit(benchmark::kMillisecond);

static void BM_Cholesky(benchmark::State& state) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    // The Cholesky input has to be symmetric positive definite, hence spd rather than dense.
    const row_matrix a = spd(n, 7);
    for (auto _ : state) benchmark::DoNotOptimize(cholesky_decompose(a));
}
BENCHMARK(BM_Cholesky)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

// The worst case: no denominator up to 1,000,000 fits.
static void BM_DecimalToFractionNone(benchmark::State& state) {
    for (auto _ : state) {
        // The output arguments are reset each iteration so every call starts from the same state.
        int d = 0, n = 0;
        bool negative = false;
        benchmark::DoNotOptimize(decimal_to_fraction(3.141592653589793, d, n, negative));
    }
}
BENCHMARK(BM_DecimalToFractionNone)->Unit(benchmark::kMillisecond);

static void BM_MatrixInvCall(benchmark::State& state) {
    // The range is built once, so only the worksheet call on the 200 by 200 range is timed.
    const CellMatrix range = as_range(dense(200, 200, 8));
    for (auto _ : state) benchmark::DoNotOptimize(matrix_inv(range));
}
BENCHMARK(BM_MatrixInvCall)->Unit(benchmark::kMillisecond);

static void BM_MatrixProdCall(benchmark::State& state) {
    const CellMatrix a = as_range(dense(200, 200, 9)), b = as_range(dense(200, 200, 10));
    for (auto _ : state) benchmark::DoNotOptimize(matrix_prod(a, b));
}
BENCHMARK(BM_MatrixProdCall)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
