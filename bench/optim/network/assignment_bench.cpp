// assignment_solver on random n x n costs (cells in, cells out): O(n^3), so 1,000 should take
// about 8 times as long as 500. How close a random table comes to the cubic bound varies from
// table to table, so each run solves three of them.
#include <benchmark/benchmark.h>

#include <random>

#include "optim/network/network_functions.h"

using namespace velquor;

static void BM_AssignmentSolver(benchmark::State& state) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    std::mt19937 g(32);
    std::vector<CellMatrix> tables(3, CellMatrix(n + 1, n + 1));
    for (CellMatrix& cost : tables) {
        for (std::size_t j = 1; j <= n; ++j) cost(0, j) = "task" + std::to_string(j);
        for (std::size_t i = 1; i <= n; ++i) {
            cost(i, 0) = "agent" + std::to_string(i);
            for (std::size_t j = 1; j <= n; ++j) cost(i, j) = g() / 4294967296.0 * 1000.0;
        }
    }
    const CellMatrix minimise{CellValue{}};
    for (auto _ : state)
        for (const CellMatrix& cost : tables) {
            CellMatrix report = assignment_solver(cost, minimise);
            benchmark::DoNotOptimize(report);
        }
}
BENCHMARK(BM_AssignmentSolver)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);
