// efficient_frontier without negative weights: 100 assets, 50 points, one quadratic programme
// (an LCP of size 3n + 4) per point. The pivot count is the sum over the points of one kernel
// run of the same programmes.
#include <benchmark/benchmark.h>

#include <random>

#include "core/matrix_utils.h"
#include "optim/programming/lemke.h"
#include "optim/programming/programming_functions.h"

using namespace velquor;

static void BM_EfficientFrontierLongOnly(benchmark::State& state) {
    const std::size_t n = static_cast<std::size_t>(state.range(0)), points = 50, factors = 5;
    std::mt19937 g(31);
    auto u = [&] { return g() / 4294967296.0; };
    // Covariance from a few factors plus specific variance; returns between 2% and 15%.
    row_matrix F(n, std::vector<double>(factors)), S = new_matrix(n, n);
    for (auto& row : F)
        for (double& f : row) f = 0.2 * (u() - 0.3);
    std::vector<double> r(n);
    CellMatrix returns(n, 1), cov(n, n);
    for (std::size_t i = 0; i < n; ++i) {
        r[i] = 0.02 + 0.13 * u();
        returns(i, 0) = r[i];
        for (std::size_t j = 0; j < n; ++j) {
            for (std::size_t f = 0; f < factors; ++f) S[i][j] += F[i][f] * F[j][f];
            if (i == j) S[i][j] += 0.01 + 0.03 * u();
        }
    }
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) cov(i, j) = S[i][j];

    double lo = r[0], hi = r[0];
    for (double x : r) lo = std::min(lo, x), hi = std::max(hi, x);
    row_matrix A = new_matrix(n + 2, n);
    std::vector<double> b(n + 2, 0.0), c(n, 0.0), w;
    for (std::size_t i = 0; i < n; ++i) A[0][i] = 1.0, A[1][i] = r[i], A[i + 2][i] = 1.0;
    b[0] = 1.0;
    long total = 0;
    for (std::size_t k = 1; k <= points; ++k) {
        b[1] = (hi - lo) * static_cast<int>(k - 1) / static_cast<int>(points - 1) + lo;
        int pivots = 0;
        quadratic_prog_solve(c, S, A, b, 2, w, &pivots);
        total += pivots;
    }

    const CellMatrix empty{CellValue()}, count{CellValue(static_cast<double>(points))}, no{CellValue(false)};
    for (auto _ : state) {
        CellMatrix report = efficient_frontier(returns, cov, empty, empty, count, no);
        benchmark::DoNotOptimize(report);
    }
    state.counters["pivots"] = static_cast<double>(total);
    state.counters["pivots_per_point"] = static_cast<double>(total) / points;
}
BENCHMARK(BM_EfficientFrontierLongOnly)->Arg(100)->Unit(benchmark::kMillisecond);
