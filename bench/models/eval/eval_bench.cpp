// model_bin_eval and model_cont_eval on 1,000,000 records whose scores are rounded to 3
// decimals (heavy ties), numBins 10, against one std::sort of the same rows by score: the
// statistics should cost a small multiple of that sort, never the N1 x N0 pairs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "models/eval/bin_performance.h"
#include "models/eval/cont_performance.h"
#include "models/eval/eval_functions.h"
#include "platform/xlw/CellMatrix.h"

using namespace velquor;

namespace {

constexpr std::size_t records = 1000000;

// actual, score, weight: a score rounded to 3 decimals, an actual drawn with that probability
// (binary) or around it (continuous), uneven weights.
row_matrix evaluation_rows(bool binary) {
    std::mt19937 engine(12345);
    std::uniform_real_distribution<double> uniform(0.0, 1.0), weight(0.5, 2.0);
    std::normal_distribution<double> noise(0.0, 0.2);
    row_matrix rows(records);
    for (auto& row : rows) {
        const double score = std::round(uniform(engine) * 1000.0) / 1000.0;
        const double actual = binary ? (uniform(engine) < score ? 1.0 : 0.0) : score + noise(engine);
        row = {actual, score, weight(engine)};
    }
    return rows;
}

// One column of a row_matrix under a header, as a worksheet range.
CellMatrix column(const row_matrix& rows, std::size_t j, const char* name) {
    CellMatrix m(rows.size() + 1, 1);
    m(0, 0) = name;
    for (std::size_t i = 0; i < rows.size(); ++i) m(i + 1, 0) = rows[i][j];
    return m;
}

void BM_sort_rows_baseline(benchmark::State& state) {
    const row_matrix rows = evaluation_rows(true);
    for (auto _ : state) {
        row_matrix copy = rows;
        std::sort(copy.begin(), copy.end(), [](const auto& a, const auto& b) { return a[1] > b[1]; });
        benchmark::DoNotOptimize(copy.data());
    }
}

void BM_sort_scores_baseline(benchmark::State& state) {
    const row_matrix rows = evaluation_rows(true);
    std::vector<double> scores(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) scores[i] = rows[i][1];
    for (auto _ : state) {
        std::vector<double> copy = scores;
        std::sort(copy.begin(), copy.end(), [](double a, double b) { return a > b; });
        benchmark::DoNotOptimize(copy.data());
    }
}

void BM_compute_bin_performance(benchmark::State& state) {
    const row_matrix rows = evaluation_rows(true);
    const int bins = static_cast<int>(state.range(0));
    for (auto _ : state) {
        binPerformanceStats stats;
        compute_bin_performance(rows, bins, stats);
        benchmark::DoNotOptimize(stats.cStatistic);
    }
}

void BM_compute_cont_performance(benchmark::State& state) {
    const row_matrix rows = evaluation_rows(false);
    const int bins = static_cast<int>(state.range(0));
    for (auto _ : state) {
        contPerformanceStats stats;
        compute_cont_performance(rows, 3, bins, stats);
        benchmark::DoNotOptimize(stats.rSquare);
    }
}

void BM_model_bin_eval(benchmark::State& state) {
    const row_matrix rows = evaluation_rows(true);
    const CellMatrix actual = column(rows, 0, "y"), score = column(rows, 1, "p"), weight = column(rows, 2, "w");
    const CellMatrix bins(CellValue(10.0));
    for (auto _ : state) benchmark::DoNotOptimize(model_bin_eval(actual, score, bins, weight));
}

void BM_model_cont_eval(benchmark::State& state) {
    const row_matrix rows = evaluation_rows(false);
    const CellMatrix actual = column(rows, 0, "y"), predicted = column(rows, 1, "p"), weight = column(rows, 2, "w");
    const CellMatrix params(CellValue(3.0)), bins(CellValue(10.0));
    for (auto _ : state) benchmark::DoNotOptimize(model_cont_eval(actual, predicted, params, bins, weight));
}

}  // namespace

BENCHMARK(BM_sort_rows_baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_sort_scores_baseline)->Unit(benchmark::kMillisecond);
// numBins 0 (the builders' call: pair statistics only) and 10.
BENCHMARK(BM_compute_bin_performance)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_compute_cont_performance)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_model_bin_eval)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_model_cont_eval)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
