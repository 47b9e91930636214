// LAPACK's dgels on the problem of regression_bench (the x columns and a column of ones), with
// the copy into column-major order timed, as fit_linear_reg starts from the rows as well.
#include <benchmark/benchmark.h>

#include <vector>

#include "regression_bench_data.h"

extern "C" {
void dgels_(const char* trans, const int* m, const int* n, const int* nrhs, double* a, const int* lda, double* b,
            const int* ldb, double* work, const int* lwork, int* info);
}

namespace {

void BM_dgels(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0)), p = static_cast<std::size_t>(state.range(1));
    const regression_problem problem = make_regression_problem(n, p);
    const int m = static_cast<int>(n), cols = static_cast<int>(p + 1), one = 1;
    int info = 0, lwork = -1;
    double size_query = 0;
    std::vector<double> a(n * (p + 1)), b(n);
    dgels_("N", &m, &cols, &one, a.data(), &m, b.data(), &m, &size_query, &lwork, &info);
    lwork = static_cast<int>(size_query);
    std::vector<double> work(static_cast<std::size_t>(lwork));
    for (auto _ : state) {
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = 0; j < p; ++j) a[j * n + i] = problem.x[i][j];
            a[p * n + i] = 1.0;
            b[i] = problem.y[i];
        }
        dgels_("N", &m, &cols, &one, a.data(), &m, b.data(), &m, work.data(), &lwork, &info);
        if (info != 0) state.SkipWithError("dgels failed");
        benchmark::DoNotOptimize(b.data());
    }
}
BENCHMARK(BM_dgels)->Args({1000000, 50})->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
