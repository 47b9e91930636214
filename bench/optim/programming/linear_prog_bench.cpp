// linear_prog on a dense, feasible 300 x 300 problem (cells in, cells out): 250 "<=" and 50
// ">=" rows around a known feasible point, so both phases run. The pivot count comes from one
// solve of the same problem by the kernel.
#include <benchmark/benchmark.h>

#include <random>

#include "optim/programming/programming_functions.h"
#include "optim/programming/simplex.h"

using namespace velquor;

static void BM_LinearProg(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0)), m = n, m_ge = m / 6;
    std::mt19937 g(31);
    auto u = [&] { return g() / 4294967296.0; };
    std::vector<double> x0(n), c(n);
    for (int k = 0; k < n; ++k) x0[k] = u(), c[k] = 0.5 + u();
    row_matrix A(m, std::vector<double>(n));
    std::vector<double> b(m);
    CellMatrix objective(1, n), constraints(m, n + 2);
    for (int k = 0; k < n; ++k) objective(0, k) = c[k];
    for (int i = 0; i < m; ++i) {
        const bool ge = i >= m - m_ge;
        double ax = 0.0;
        for (int k = 0; k < n; ++k) {
            A[i][k] = u();
            ax += A[i][k] * x0[k];
            constraints(i, k) = A[i][k];
        }
        b[i] = ge ? ax * (0.5 + 0.4 * u()) : ax * (1.0 + u());
        constraints(i, n) = ge ? ">=" : "<=";
        constraints(i, n + 1) = b[i];
    }
    std::vector<double> x;
    double value = 0.0;
    int status = 0, pivots = 0;
    linear_prog_solve(c, A, b, m - m_ge, m_ge, 0, x, value, status, &pivots);
    const CellMatrix maximise{CellValue("MAX")};
    for (auto _ : state) {
        CellMatrix report = linear_prog(objective, constraints, maximise);
        benchmark::DoNotOptimize(report);
    }
    state.counters["pivots"] = pivots;
    state.counters["status"] = status;
}
BENCHMARK(BM_LinearProg)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
