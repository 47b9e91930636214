// Categorical predictors: 1,000,000 rows of 5 predictors with 20,000 levels each. The binning
// against a binary target with maxNumBins 10 (so about 20,000 joins per predictor), the
// transform kernel on the five columns, and woe_transform on the same table as a sheet range.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "models/woe/woe_transform_kernels.h"
#include "models/woe/woe_xcat_functions.h"
#include "models/woe/xcat_binning.h"
#include "models/woe/ybin_bin_table.h"

using namespace velquor;

namespace velquor {
// Declared here so the sheet-level transform can be called from this file.
CellMatrix woe_transform(const std::string& woeModel, const CellMatrix& inputData);
}  // namespace velquor

namespace {

// With 20,000 levels over 1,000,000 rows, each level appears about 50 times per predictor.
constexpr std::size_t rows = 1000000, predictors = 5, level_count = 20000;

struct xcat_data {
    string_matrix x;
    std::vector<double> y;
    // All draws come from one engine in row order, so the data depends on this loop's order.
    xcat_data() {
        std::mt19937 random(7);
        std::uniform_int_distribution<int> level(0, static_cast<int>(level_count) - 1);
        std::uniform_real_distribution<double> uniform(0.0, 1.0);
        x.assign(rows, std::vector<std::string>(predictors));
        y.resize(rows);
        for (std::size_t i = 0; i < rows; ++i) {
            int first = 0;
            for (std::size_t j = 0; j < predictors; ++j) {
                const int k = level(random);
                if (j == 0) first = k;
                // Level texts run from L0 to L19999.
                x[i][j] = "L" + std::to_string(k);
            }
            // The event rate rises with the first predictor's level.
            y[i] = uniform(random) < 0.1 + 0.8 * first / double(level_count) ? 1.0 : 0.0;
        }
    }
};

// Built once on the first call and shared by every benchmark.
const xcat_data& data() {
    static const xcat_data d;
    return d;
}

void BM_bin_woe_xcat_ybin(benchmark::State& state) {
    const xcat_data& d = data();
    std::vector<std::vector<std::string>> levels;
    std::vector<row_matrix> tables;
    for (auto _ : state) {
        bin_woe_xcat_ybin(d.x, d.y, 1.0, 10, levels, tables);
        benchmark::DoNotOptimize(tables.data());
    }
}
BENCHMARK(BM_bin_woe_xcat_ybin)->Unit(benchmark::kMillisecond)->Iterations(3);

// The merge alone: one predictor's 20,000 levels joined down to 10 bins.
void BM_merge_20000_levels(benchmark::State& state) {
    const xcat_data& d = data();
    xcat_level_stats stats;
    count_xcat_levels(d.x, 0, d.y, stats);
    // Each row is one level: its index twice, then stats.sum[k] and stats.count[k] - stats.sum[k].
    row_matrix bins(stats.texts.size()), merged;
    for (std::size_t k = 0; k < bins.size(); ++k)
        bins[k] = {double(k), double(k), stats.sum[k], stats.count[k] - stats.sum[k]};
    for (auto _ : state) {
        // merged is rebuilt from the same bins on each iteration.
        merge_bins_chi_square(bins, 1.0, 10.0, merged);
        benchmark::DoNotOptimize(merged.data());
    }
}
BENCHMARK(BM_merge_20000_levels)->Unit(benchmark::kMillisecond);

void BM_woe_transform_xcat_kernel(benchmark::State& state) {
    const xcat_data& d = data();
    std::vector<std::vector<std::string>> levels;
    std::vector<row_matrix> tables;
    // Binning runs once before the loop, so only the per-column transform is timed.
    bin_woe_xcat_ybin(d.x, d.y, 1.0, 10, levels, tables);
    std::vector<double> out;
    for (auto _ : state) {
        // Each of the five columns is transformed with its own levels and table.
        for (std::size_t j = 0; j < predictors; ++j) woe_transform_xcat_column(levels[j], tables[j], true, d.x, j, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_woe_transform_xcat_kernel)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_woe_transform_sheet(benchmark::State& state) {
    const xcat_data& d = data();
    // Row 0 holds the header names; record i sits in row i + 1.
    CellMatrix x(rows + 1, predictors), y(rows + 1, 1), none(1, 1), max_bins(1, 1);
    for (std::size_t j = 0; j < predictors; ++j) x(0, j) = "x" + std::to_string(j);
    y(0, 0) = "y";
    for (std::size_t i = 0; i < rows; ++i) {
        for (std::size_t j = 0; j < predictors; ++j) x(i + 1, j) = d.x[i][j];
        y(i + 1, 0) = d.y[i];
    }
    max_bins(0, 0) = 10.0;
    // The model is built once outside the loop, and only the handle in the first cell of the
    // result is kept for woe_transform.
    const std::string handle = woe_xcat_ybin(x, y, none, max_bins, none)(0, 0).StringValue();
    for (auto _ : state) benchmark::DoNotOptimize(woe_transform(handle, x));
}
BENCHMARK(BM_woe_transform_sheet)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
