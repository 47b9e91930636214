// univariate, ranks, freq and summary on 1,000,000 rows against std::sort of the same values:
// each should cost a small multiple of the sort.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "platform/xlw/CellMatrix.h"
#include "stats/class_summary.h"
#include "stats/freq_kernels.h"
#include "stats/rank_groups.h"
#include "stats/stats_functions.h"
#include "stats/univariate_stats.h"

using namespace velquor;

namespace {

// Each CellMatrix built below is one row taller than this, because a header fills row 0.
constexpr std::size_t rows = 1000000;

// The fixed seed gives every benchmark and every run the same million draws, normal with mean 1000
// and standard deviation 50. Each call builds the values again.
std::vector<double> values() {
    std::mt19937 engine(12345);
    std::normal_distribution<double> normal(1000.0, 50.0);
    std::vector<double> v(rows);
    for (double& x : v) x = normal(engine);
    return v;
}

// A header and one number per row; levels rounded to 1000 distinct values for freq.
CellMatrix column(const char* name, bool rounded) {
    const std::vector<double> v = values();
    CellMatrix m(rows + 1, 1);
    m(0, 0) = name;
    // Rounding to one decimal place: 1003.27 / 0.1 rounds to 10033, which becomes 1003.3.
    for (std::size_t i = 0; i < rows; ++i) m(i + 1, 0) = rounded ? std::round(v[i] / 0.1) * 0.1 : v[i];
    return m;
}

// Column g cycles through 0 to 99. Column h is "seven" on rows where i is a multiple of 7 (i = 0,
// 7, 14, ...) and "other" elsewhere, which gives 100 and 2 levels.
CellMatrix class_column() {
    CellMatrix m(rows + 1, 2);
    m(0, 0) = "g";
    m(0, 1) = "h";
    for (std::size_t i = 0; i < rows; ++i) {
        m(i + 1, 0) = static_cast<double>(i % 100);
        m(i + 1, 1) = (i % 7 == 0) ? "seven" : "other";
    }
    return m;
}

// A one-by-one matrix passed wherever a benchmark leaves an optional argument out.
const CellMatrix left_out(1, 1);

// The copy is made inside the loop so that every pass sorts unsorted values; the copy's cost is
// counted as part of the baseline.
void BM_sort_baseline(benchmark::State& state) {
    const std::vector<double> v = values();
    for (auto _ : state) {
        std::vector<double> copy = v;
        std::sort(copy.begin(), copy.end());
        benchmark::DoNotOptimize(copy.data());
    }
}

void BM_univariate(benchmark::State& state) {
    const CellMatrix data = column("x", false);
    for (auto _ : state) benchmark::DoNotOptimize(univariate(data));
}

void BM_ranks(benchmark::State& state) {
    // bins is a single cell holding 10.
    const CellMatrix data = column("x", false), bins(CellValue(10.0));
    for (auto _ : state) benchmark::DoNotOptimize(ranks(data, bins, left_out));
}

void BM_freq(benchmark::State& state) {
    const CellMatrix data = column("x", true);
    for (auto _ : state) benchmark::DoNotOptimize(freq(data, left_out));
}

void BM_summary(benchmark::State& state) {
    const CellMatrix classes = class_column(), data = column("x", false), nway(CellValue(0.0));
    for (auto _ : state) benchmark::DoNotOptimize(summary(classes, data, left_out, nway, left_out));
}

// The kernels alone, without the cell conversions around them.
void BM_univariate_stats_kernel(benchmark::State& state) {
    // One column wrapped in an outer vector, with {0} passed as the selection; stats is reused
    // across passes.
    const std::vector<std::vector<double>> data{values()};
    row_matrix stats;
    for (auto _ : state) univariate_stats(data, {0}, stats);
}

void BM_rank_groups_kernel(benchmark::State& state) {
    const std::vector<double> data = values();
    for (auto _ : state) benchmark::DoNotOptimize(rank_groups_of(data, 10, 1));
}

void BM_count_numeric_levels_kernel(benchmark::State& state) {
    // Rounding is done once before the loop, so only the counting is timed; levels and table are
    // reused across passes.
    std::vector<double> data = values(), levels;
    for (double& x : data) x = std::round(x / 0.1) * 0.1;
    row_matrix table;
    for (auto _ : state) count_numeric_levels(data, levels, table);
}

void BM_summarize_by_class_kernel(benchmark::State& state) {
    const std::vector<double> v = values();
    row_matrix table(rows);
    // Each row holds i % 100, then 1 or 0 for whether i is a multiple of 7, then the value and
    // then 1.0, mirroring class_column and column.
    for (std::size_t i = 0; i < rows; ++i) table[i] = {static_cast<double>(i % 100), static_cast<double>(i % 7 == 0), v[i], 1.0};
    row_matrix result;
    for (auto _ : state) summarize_by_class(table, {1, 2}, {3}, 4, 0, result);
}

}  // namespace

// The benchmarks run in the order registered: kernels first, then the sort baseline, then the
// worksheet functions.
BENCHMARK(BM_univariate_stats_kernel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_rank_groups_kernel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_count_numeric_levels_kernel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_summarize_by_class_kernel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_sort_baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_univariate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ranks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_freq)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_summary)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
