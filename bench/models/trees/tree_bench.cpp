// grow_tree on 1,000,000 records x 20 predictors (LS, numTerminals 16, maxLevel 5) beside the
// grower that sorted every node's records on every variable (the reference of the tests) and
// beside plain sorts of the same columns: once each (what grow_tree sorts) and (maxLevel + 1)
// times each (what a level-by-level sort costs at the least). decision_tree adds the report,
// the model and the fit statistics to the growth (the tree call after its ranges are read).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "models/trees/tree_grower.h"
#include "models/trees/decision_tree.h"
#include "platform/xlw/CellMatrix.h"
#include "tests/models/trees/reference_grower.h"

using namespace velquor;

namespace {

constexpr std::size_t records = 1000000, predictors = 20;
constexpr int max_level = 5;

// Columns 0..19 predictors, 20 the target, 21 the weight.
const row_matrix& data() {
    static const row_matrix d = [] {
        std::mt19937 gen(7);
        std::uniform_real_distribution<double> u(0.0, 1.0);
        row_matrix m(records, std::vector<double>(predictors + 2));
        for (auto& row : m) {
            for (std::size_t j = 0; j < predictors; ++j) row[j] = std::floor(u(gen) * 1000) / 10;
            row[predictors] = 3 * row[0] + (row[1] > 50 ? 20 : 0) + row[2] * row[3] / 100 + 10 * u(gen);
            row[predictors + 1] = 1.0;
        }
        return m;
    }();
    return d;
}

std::vector<std::int32_t> x_columns() {
    std::vector<std::int32_t> x(predictors);
    for (std::size_t j = 0; j < predictors; ++j) x[j] = static_cast<std::int32_t>(j);
    return x;
}

template <typename Grower>
void grow(benchmark::State& state, Grower grower) {
    const row_matrix& d = data();
    const std::vector<std::string> names(predictors + 2, "v");
    const std::vector<std::int32_t> x = x_columns();
    for (auto _ : state) {
        std::vector<treeNode> nodes;
        grower(d, names, x, {static_cast<std::int32_t>(predictors)}, predictors + 1, 16, 50, 30, max_level, "LS",
               nodes);
        benchmark::DoNotOptimize(nodes.data());
    }
}

void BM_grow_tree(benchmark::State& state) { grow(state, grow_tree); }
void BM_reference_grow_tree(benchmark::State& state) { grow(state, reference_grow_tree); }

void BM_sort_tree_columns(benchmark::State& state) {
    const std::vector<std::int32_t> x = x_columns();
    for (auto _ : state) benchmark::DoNotOptimize(sort_tree_columns(data(), x).order.data());
}

// Arg: how many times each column is sorted.
void BM_plain_sorts(benchmark::State& state) {
    const row_matrix& d = data();
    std::vector<double> column(records);
    for (auto _ : state) {
        for (int level = 0; level < state.range(0); ++level) {
            for (std::size_t j = 0; j < predictors; ++j) {
                for (std::size_t i = 0; i < records; ++i) column[i] = d[i][j];
                std::sort(column.begin(), column.end());
                benchmark::DoNotOptimize(column.data());
            }
        }
    }
}

void BM_decision_tree(benchmark::State& state) {
    const row_matrix& d = data();
    row_matrix x(records);
    std::vector<double> y(records), w(records, 1.0);
    for (std::size_t i = 0; i < records; ++i) {
        x[i].assign(d[i].begin(), d[i].begin() + predictors);
        y[i] = d[i][predictors];
    }
    std::vector<std::string> names;
    for (std::size_t j = 0; j < predictors; ++j) names.push_back("x" + std::to_string(j));
    CellMatrix config(2, 2);
    config(0, 0) = "numTerminals";
    config(0, 1) = 16.0;
    config(1, 0) = "maxLevel";
    config(1, 1) = static_cast<double>(max_level);
    for (auto _ : state) benchmark::DoNotOptimize(decision_tree(names, x, "y", y, "weight", w, config));
}

}  // namespace

BENCHMARK(BM_grow_tree)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_reference_grow_tree)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_sort_tree_columns)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_plain_sorts)->Arg(1)->Arg(max_level + 1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_decision_tree)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
