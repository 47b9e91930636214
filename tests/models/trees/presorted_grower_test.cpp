// The grower on presorted columns against the grower that sorted every node's records
// (reference_grow_tree), on data with ties, NaN and signed zeros, uneven and zero weights,
// continuous, 0/1 and two targets, and every method; then the reuse of one sort while the
// target changes (the boosting road) and the independence of the row order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "models/trees/tree_grower.h"
#include "tests/models/trees/reference_grower.h"
#include "tests/models/trees/same_tree.h"

using namespace velquor;

namespace {

const double nan_value = std::numeric_limits<double>::quiet_NaN();

// Columns: x0 small integers; x1 continuous; x2 = 2 * x0 (the same splits as x0, so ties of
// gain between variables); x3 integers with NaN, -0 and 0; x4 constant; 5 a continuous target;
// 6 a 0/1 target; 7 uneven weights, some 0; 8 a second continuous target; 9 weight 1.
constexpr std::int32_t y_cont = 5, y_bin = 6, w_uneven = 7, y_second = 8, w_one = 9;
const std::vector<std::int32_t> x_all{0, 1, 2, 3, 4};

row_matrix varied_data(unsigned seed, std::size_t n) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    row_matrix d(n, std::vector<double>(10));
    for (auto& row : d) {
        row[0] = std::floor(u(gen) * 6);
        row[1] = u(gen) * 10;
        row[2] = 2 * row[0];
        const double r = u(gen);
        row[3] = r < 0.1 ? nan_value : (r < 0.2 ? -0.0 : (r < 0.3 ? 0.0 : std::floor(u(gen) * 10) - 3));
        row[4] = 7;
        row[y_cont] = std::sin(row[1]) * 3 + (row[0] > 2 ? 1.7 : 0) + 0.1 * row[0] * row[0] + u(gen);
        row[y_bin] = u(gen) < (row[0] + (std::isnan(row[3]) ? 4 : 0)) / 10 ? 1.0 : 0.0;
        row[w_uneven] = u(gen) < 0.1 ? 0.0 : 0.3 + u(gen);
        row[y_second] = row[1] * row[1] / 7 + u(gen);
        row[w_one] = 1;
    }
    return d;
}

struct grow_case {
    const char* method;
    std::vector<std::int32_t> y;
    std::int32_t weight, numTerminals, minSize, minChild, maxLevel;
};

const grow_case cases[] = {
    {"LS", {y_cont}, w_one, 8, 20, 5, 3},
    {"LS", {y_cont}, w_uneven, 16, 10, 3, 6},
    {"LS", {y_bin}, w_uneven, 12, 2, 0, 30},  // minChild 0: an empty right side is still refused
    {"LS", {y_cont, y_second}, w_uneven, 10, 10, 4, 5},
    {"GINI", {y_bin}, w_one, 10, 10, 5, 4},
    {"GINI", {y_bin}, w_uneven, 20, 5, 1, 8},
    {"ENTROPY", {y_bin}, w_uneven, 10, 10, 5, 4},
    {"ENTROPY", {y_bin}, w_one, 1, 1, 1, 3},
};

std::string label_of(const grow_case& c, std::size_t n) {
    return std::string(c.method) + " y" + std::to_string(c.y[0]) + " w" + std::to_string(c.weight) + " leaves " +
           std::to_string(c.numTerminals) + " n " + std::to_string(n);
}

std::vector<treeNode> reference(const row_matrix& d, const grow_case& c) {
    std::vector<treeNode> nodes;
    reference_grow_tree(d, {}, x_all, c.y, c.weight, c.numTerminals, c.minSize, c.minChild, c.maxLevel, c.method,
                        nodes);
    return nodes;
}

}  // namespace

TEST(PresortedGrower, GrowsTheTreesOfTheSortingGrower) {
    for (std::size_t n : {60u, 700u, 3000u}) {
        const row_matrix d = varied_data(static_cast<unsigned>(n), n);
        for (const grow_case& c : cases) {
            std::vector<treeNode> nodes;
            grow_tree(d, {}, x_all, c.y, c.weight, c.numTerminals, c.minSize, c.minChild, c.maxLevel, c.method, nodes);
            expect_same_tree(nodes, reference(d, c), label_of(c, n));
        }
    }
}

TEST(PresortedGrower, OneSortServesTargetsRewrittenInPlace) {
    row_matrix d = varied_data(5, 2000);
    const tree_sorted_columns sorted = sort_tree_columns(d, x_all);
    std::mt19937 gen(9);
    std::normal_distribution<double> noise;
    const grow_case c{"LS", {y_cont}, w_uneven, 8, 30, 10, 3};
    for (int round = 0; round < 5; ++round) {
        for (auto& row : d) row[y_cont] = (round % 2 ? row[0] : -row[1]) * round + noise(gen);
        std::vector<treeNode> nodes;
        grow_tree_sorted(d, sorted, c.y, c.weight, c.numTerminals, c.minSize, c.minChild, c.maxLevel, c.method, nodes);
        expect_same_tree(nodes, reference(d, c), "round " + std::to_string(round));
    }
}

TEST(PresortedGrower, TheOrderOfTheRowsChoosesNoSplit) {
    // Targets and weights on a coarse binary grid: every sum is exact in any order, so a
    // shuffle of the rows may change nothing at all, ties of gain included.
    row_matrix d = varied_data(17, 1500);
    for (auto& row : d) {
        for (std::int32_t c : {y_cont, y_second}) row[static_cast<std::size_t>(c)] = std::round(row[c] * 16) / 16;
        row[w_uneven] = std::round(row[w_uneven] * 4) / 4;
    }
    row_matrix shuffled = d;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(3));
    for (const grow_case& c : cases) {
        std::vector<treeNode> a, b;
        grow_tree(d, {}, x_all, c.y, c.weight, c.numTerminals, c.minSize, c.minChild, c.maxLevel, c.method, a);
        grow_tree(shuffled, {}, x_all, c.y, c.weight, c.numTerminals, c.minSize, c.minChild, c.maxLevel, c.method, b);
        expect_same_tree(b, a, label_of(c, d.size()));
    }
}

TEST(PresortedGrower, SignedZerosAreOneValue) {
    // A boundary between -0 and 0 would split the zeros by their targets, the best cut if it
    // were admissible.
    const row_matrix d{{0.0, 0, 1}, {-0.0, 10, 1}, {0.0, 0, 1}, {-0.0, 10, 1}, {1, 0, 1}, {1, 0, 1}};
    std::vector<treeNode> nodes;
    grow_tree(d, {}, {0}, {1}, 2, 2, 1, 1, 3, "LS", nodes);
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[0].splitPoint, 0.0);
    EXPECT_EQ(nodes[1].numRecords, 4);
    EXPECT_EQ(nodes[1].yMeans[0], 5.0);
}
