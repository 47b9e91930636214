// The decompositions at the sizes their callers meet: SVD of a 2000 x 200 data matrix, symmetric
// and general eigen problems of order 500. Each run starts from a fresh copy of the input.
#include <benchmark/benchmark.h>

#include "bench/matrix/decomp/bench_matrices.h"
#include "matrix/general_eigen.h"
#include "matrix/pinv.h"
#include "matrix/svd.h"
#include "matrix/sym_eigen.h"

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

BENCHMARK_MAIN();
