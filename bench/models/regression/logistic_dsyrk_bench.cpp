// BLAS dsyrk on the weighted matrix of logistic_bench (sqrt(w)·x with a column of ones), the
// same upper-triangle cross product that one likelihood evaluation accumulates.
#include <benchmark/benchmark.h>

#include <cmath>

#include "logistic_bench_data.h"

extern "C" {
void dsyrk_(const char* uplo, const char* trans, const int* n, const int* k, const double* alpha, const double* a,
            const int* lda, const double* beta, double* c, const int* ldc);
}

namespace {

void BM_dsyrk(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0)), p = static_cast<std::size_t>(state.range(1));
    const logistic_problem d = make_logistic_problem(n, p);
    const int rows = static_cast<int>(n), cols = static_cast<int>(p + 1);
    const double one = 1.0, zero = 0.0;
    std::vector<double> a(n * (p + 1)), c((p + 1) * (p + 1));
    for (auto _ : state) {
        for (std::size_t i = 0; i < n; ++i) {
            const double r = std::sqrt(d.w[i]);
            for (std::size_t j = 0; j < p; ++j) a[j * n + i] = r * d.x[i][j];
            a[p * n + i] = r;
        }
        dsyrk_("U", "T", &cols, &rows, &one, a.data(), &rows, &zero, c.data(), &cols);
        benchmark::DoNotOptimize(c.data());
    }
}
BENCHMARK(BM_dsyrk)->Args({200000, 50})->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
