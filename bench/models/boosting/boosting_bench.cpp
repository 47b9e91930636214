// ls_boosting_tree (the builder of tree_boosting_ls_reg after its ranges are read) against one
// grow_tree of the same residual-like data; the ratio of the two, divided by numTrees, is the
// cost of a boosting iteration relative to its growth. The trainer and one growth also run
// beside their forms on the sorting grower (reference_*), which sorted every node's records on
// every variable.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "models/boosting/boosting_builders.h"
#include "models/trees/tree_grower.h"
#include "models/boosting/boosting_training.h"
#include "platform/xlw/CellMatrix.h"
#include "tests/models/boosting/reference_boosting.h"
#include "tests/models/trees/reference_grower.h"

using namespace velquor;

namespace {

// One sizing for every benchmark here: 100,000 records of 20 predictors. num_trees feeds the
// config table, the schedule and the trees/s counters alike.
constexpr std::size_t records = 100000, predictors = 20;
constexpr int num_trees = 100;

struct inputs {
    std::vector<std::string> names;
    row_matrix x;
    std::vector<double> y, w;
};

// The data is built on the first call only, as a function-local static with a fixed seed, so every
// benchmark sees the same data and its generation stays out of the timing.
const inputs& data() {
    static const inputs d = [] {
        std::mt19937 gen(11);
        std::uniform_real_distribution<double> u(0.0, 1.0);
        inputs in;
        for (std::size_t j = 0; j < predictors; ++j) in.names.push_back("x" + std::to_string(j));
        in.x.assign(records, std::vector<double>(predictors));
        for (auto& row : in.x) {
            // Each predictor takes one of 1,000 values from 0.0 to 99.9 in steps of 0.1: u =
            // 0.12345 gives floor(123.45) / 10 = 12.3.
            for (double& v : row) v = std::floor(u(gen) * 1000) / 10;
            // The target is a linear term, a step of 20 above x1 = 50, an interaction and uniform
            // noise up to 10; x0 = 10, x1 = 60, x2 = 50 and x3 = 20 give 30 + 20 + 10 plus noise.
            in.y.push_back(3 * row[0] + (row[1] > 50 ? 20 : 0) + row[2] * row[3] / 100 + 10 * u(gen));
        }
        in.w.assign(records, 1.0);
        return in;
    }();
    return d;
}

// These are the same four settings as the schedule in train, laid out as name and value columns
// for the worksheet builder.
CellMatrix config() {
    CellMatrix c(4, 2);
    const char* names[] = {"numTrees", "numTerminals", "maxLevel", "minSize"};
    const double values[] = {num_trees, 8, 3, 50};
    for (std::size_t i = 0; i < 4; ++i) c(i, 0) = names[i], c(i, 1) = values[i];
    return c;
}

void BM_ls_boosting_tree(benchmark::State& state) {
    const inputs& d = data();
    const CellMatrix c = config();
    for (auto _ : state) {
        CellMatrix report = ls_boosting_tree(d.names, d.x, "y", d.y, "weight", d.w, c);
        benchmark::DoNotOptimize(report.RowsInStructure());
    }
    // With an iteration-invariant rate, the 100 trees are scaled by the iteration count and
    // divided by the elapsed time, which gives trees per second.
    state.counters["trees/s"] = benchmark::Counter(num_trees, benchmark::Counter::kIsIterationInvariantRate);
}

// x columns, target, weight 1: the builder's training table.
row_matrix table() {
    const inputs& d = data();
    // Each record has 22 columns: predictors at 0 to 19, the target at 20 and the weight at 21.
    row_matrix t(records, std::vector<double>(predictors + 2));
    for (std::size_t i = 0; i < records; ++i) {
        std::copy(d.x[i].begin(), d.x[i].end(), t[i].begin());
        t[i][predictors] = d.y[i];
        t[i][predictors + 1] = 1.0;
    }
    return t;
}

std::vector<std::int32_t> x_columns() {
    std::vector<std::int32_t> x(predictors);
    for (std::size_t j = 0; j < predictors; ++j) x[j] = static_cast<std::int32_t>(j);
    return x;
}

template <typename Trainer>
void train(benchmark::State& state, Trainer trainer) {
    // The table is built once; each iteration copies it, so the cost of the copy is inside the
    // timing.
    const row_matrix original = table();
    const std::vector<std::string> names(predictors + 2, "v");
    const std::vector<std::int32_t> x = x_columns();
    boosting_schedule s;
    s.numTrees = num_trees;
    s.numTerminals = 8;
    s.maxLevel = 3;
    s.minSize = 50;
    for (auto _ : state) {
        row_matrix t = original, importance;
        treeList trees;
        double initial = 0;
        std::vector<double> rates;
        // Column 20 is passed as the target and column 21 as the weight, matching the layout of
        // table.
        trainer(t, names, x, predictors, predictors + 1, s, importance, trees, initial, rates);
        benchmark::DoNotOptimize(trees.data());
    }
    state.counters["trees/s"] = benchmark::Counter(num_trees, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_train_ls_boosting(benchmark::State& state) { train(state, train_ls_boosting); }
void BM_reference_train_ls_boosting(benchmark::State& state) { train(state, reference_train_ls_boosting); }

template <typename Grower>
void grow_one(benchmark::State& state, Grower grower) {
    const row_matrix t = table();
    const std::vector<std::string> names(predictors + 2, "v");
    const std::vector<std::int32_t> x = x_columns();
    for (auto _ : state) {
        std::vector<treeNode> nodes;
        // The target goes in as a one-element list holding column 20, with column 21 as the
        // weight.
        grower(t, names, x, {static_cast<std::int32_t>(predictors)}, predictors + 1, 8, 50, 30, 3, "LS", nodes);
        benchmark::DoNotOptimize(nodes.data());
    }
}

void BM_one_grow_tree(benchmark::State& state) { grow_one(state, grow_tree); }
void BM_one_reference_grow_tree(benchmark::State& state) { grow_one(state, reference_grow_tree); }

}  // namespace

// The three trainers run one iteration each, since every run grows 100 trees on 100,000 records;
// the single-tree growths let the library choose their count.
BENCHMARK(BM_ls_boosting_tree)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_train_ls_boosting)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_reference_train_ls_boosting)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_one_grow_tree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_one_reference_grow_tree)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
