// linear_reg_piecewise's fit on 1,000,000 x 20 beside sorting the same 20 columns of (x, y) pairs,
// and linear_reg_envelope_from_file on 100 series of 100,000 values with numPoints 50.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <utility>

#include "models/regression/piecewise_reg.h"
#include "models/regression/regression_functions.h"
#include "regression_bench_data.h"

using namespace velquor;

namespace {

// Built once on first use and shared by both benchmarks below, so generating the data is outside
// the timed loops and both time the same data.
const regression_problem& piecewise_problem() {
    static const regression_problem problem = make_regression_problem(1000000, 20);
    return problem;
}

void BM_piecewise_fit(benchmark::State& state) {
    const regression_problem& problem = piecewise_problem();
    for (auto _ : state) {
        // segments is created inside the loop so each iteration fits into an empty output.
        row_matrix segments;
        fit_piecewise_linear_reg(problem.x, problem.y, segments);
        benchmark::DoNotOptimize(segments.data());
    }
}
BENCHMARK(BM_piecewise_fit)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor the fit is measured against: gathering and sorting the 20 columns' pairs.
void BM_sort_twenty_columns(benchmark::State& state) {
    const regression_problem& problem = piecewise_problem();
    // Allocated once; each column overwrites all n pairs before sorting, so only gathering and
    // sorting are timed.
    std::vector<std::pair<double, double>> pairs(problem.x.size());
    for (auto _ : state) {
        // 20 matches the column count piecewise_problem is built with; changing one means changing
        // the other.
        for (std::size_t j = 0; j < 20; ++j) {
            for (std::size_t i = 0; i < pairs.size(); ++i) pairs[i] = {problem.x[i][j], problem.y[i]};
            // Compares x only; since std::sort is not stable, pairs with equal x end in no set
            // order.
            std::sort(pairs.begin(), pairs.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
            benchmark::DoNotOptimize(pairs.data());
        }
    }
}
BENCHMARK(BM_sort_twenty_columns)->Unit(benchmark::kMillisecond)->Iterations(3);

// One x line and 100 series of 100,000 values, written once per process.
std::string series_file() {
    // The lambda runs once per process; the pid in the file name keeps concurrent runs from
    // writing the same file.
    static const std::string path = [] {
        const std::string p =
            (std::filesystem::temp_directory_path() / ("velquor_envelope_bench_" + std::to_string(getpid()) + ".csv"))
                .string();
        std::ofstream out(p, std::ios::binary);
        std::mt19937_64 engine(7);
        std::uniform_real_distribution<double> noise(0.0, 10.0);
        // The header row is a label followed by x values 1..100000; each later row is a series
        // label and 100,000 values.
        out << "t";
        for (int i = 1; i <= 100000; ++i) out << ',' << i;
        out << '\n';
        for (int s = 0; s < 100; ++s) {
            out << "s" << s;
            // Series s rises by 0.01·s per step plus uniform noise in [0, 10); for example s = 2
            // at i = 100 gives 102 plus noise.
            for (int i = 1; i <= 100000; ++i) out << ',' << 100 + 0.01 * s * i + noise(engine);
            out << '\n';
        }
        return p;
    }();
    return path;
}

void BM_envelope_from_file(benchmark::State& state) {
    const std::string in = series_file(), out = in + ".out.csv";
    for (auto _ : state) {
        const CellMatrix done = linear_reg_envelope_from_file(in, CellMatrix(50.0), CellMatrix(2.0), CellMatrix(1.0),
                                                              CellMatrix(10.0), out, CellMatrix(1, 1),
                                                              CellMatrix(1, 1));
        benchmark::DoNotOptimize(&done);
    }
    // Removes the output and then the input once timing ends.
    std::remove(out.c_str());
    std::remove(in.c_str());
}
BENCHMARK(BM_envelope_from_file)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
