// The grower against a brute-force search written here from the gain definitions (every
// boundary of every variable), then its tie rules, stop rules and node texts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "models/trees/tree_grower.h"
#include "tests/addin/range_builder.h"

using namespace velquor;

namespace {

const double nan_value = std::numeric_limits<double>::quiet_NaN();

// Columns x0, x1, x2, y, w.
struct fixture {
    row_matrix data;
    std::vector<std::string> names{"x0", "x1", "x2", "y", "w"};
    std::vector<std::int32_t> x{0, 1, 2};
};

// Small integer predictors with ties, a 0/1 target and uneven weights.
fixture weighted_fixture() {
    fixture f;
    unsigned state = 12345;
    auto next = [&](unsigned mod) {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % mod;
    };
    for (int i = 0; i < 40; ++i) {
        const double a = next(6), b = next(9), c = next(4);
        const double y = (a + b > 7 || next(5) == 0) ? 1.0 : 0.0;
        const double w = 0.5 + 0.25 * next(7);
        f.data.push_back({a, b, c, y, w});
    }
    return f;
}

double impurity(const std::string& method, double p) {
    const double q = 1 - p;
    if (method == "GINI") return 2 * p * q;
    auto h = [](double v) { return v > 0 ? -v * std::log(v) : 0.0; };
    return h(p) + h(q);
}

// Weighted gain of sending `left` one way and the rest the other, from the definitions.
double gain_of(const std::string& method, const row_matrix& d, const std::vector<std::size_t>& rows,
               const std::vector<bool>& left) {
    double W = 0, WL = 0, S = 0, SL = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double w = d[rows[i]][4], y = d[rows[i]][3];
        W += w;
        S += w * y;
        if (left[i]) {
            WL += w;
            SL += w * y;
        }
    }
    const double WR = W - WL, mL = SL / WL, mR = (S - SL) / WR;
    if (method == "LS") return WL * WR * (mL - mR) * (mL - mR) / W;
    return impurity(method, S / W) * W - impurity(method, mL) * WL - impurity(method, mR) * WR;
}

struct best_split {
    int variable = -1;
    double point = 0, gain = 0;
};

best_split brute_force(const std::string& method, const row_matrix& d, const std::vector<std::size_t>& rows,
                       int minChild) {
    best_split best;
    for (int v = 0; v < 3; ++v) {
        for (double point = -1; point <= 10; point += 1) {
            std::vector<bool> left(rows.size());
            std::size_t nl = 0;
            for (std::size_t i = 0; i < rows.size(); ++i) nl += (left[i] = d[rows[i]][v] <= point);
            if (nl < static_cast<std::size_t>(std::max(minChild, 1)) ||
                rows.size() - nl < static_cast<std::size_t>(std::max(minChild, 1)))
                continue;
            // Only observed values are split points.
            bool observed = false;
            for (std::size_t r : rows) observed |= d[r][v] == point;
            if (!observed) continue;
            const double g = gain_of(method, d, rows, left);
            if (g > best.gain + 1e-9) best = {v, point, g};
        }
    }
    return best;
}

// The records that reach node `index`, following the grown splits from the root.
std::vector<std::size_t> rows_of(const std::vector<treeNode>& nodes, const row_matrix& d, std::int32_t index) {
    std::vector<std::size_t> rows;
    for (std::size_t r = 0; r < d.size(); ++r) {
        std::int32_t k = 1;
        while (k != index && k < index) {
            const treeNode* node = nullptr;
            for (const treeNode& n : nodes)
                if (n.nodeIndex == k) node = &n;
            if (!node || node->terminal) break;
            k = d[r][static_cast<std::size_t>(node->splitVariable)] <= node->splitPoint ? 2 * k : 2 * k + 1;
        }
        if (k == index) rows.push_back(r);
    }
    return rows;
}

std::vector<treeNode> grow(const row_matrix& d, std::vector<std::int32_t> x, std::int32_t y, std::int32_t w,
                           int numTerminals, int minSize, int minChild, int maxLevel, const std::string& method) {
    std::vector<treeNode> nodes;
    std::vector<std::string> names(d.empty() ? 0 : d[0].size(), "v");
    grow_tree(d, names, x, {y}, w, numTerminals, minSize, minChild, maxLevel, method, nodes);
    return nodes;
}

}  // namespace

class GrowerAgainstBruteForce : public testing::TestWithParam<const char*> {};

TEST_P(GrowerAgainstBruteForce, EveryNodeHoldsTheBestSplitOfItsRecords) {
    const std::string method = GetParam();
    const fixture f = weighted_fixture();
    const std::vector<treeNode> nodes = grow(f.data, f.x, 3, 4, 7, 4, 3, 4, method);
    ASSERT_GE(nodes.size(), 5u);
    int splits = 0;
    for (const treeNode& node : nodes) {
        const std::vector<std::size_t> rows = rows_of(nodes, f.data, node.nodeIndex);
        ASSERT_EQ(static_cast<std::size_t>(node.numRecords), rows.size()) << node.nodeIndex;
        const best_split best = brute_force(method, f.data, rows, 3);
        EXPECT_EQ(node.splitVariable, best.variable) << method << " node " << node.nodeIndex;
        EXPECT_EQ(node.splitPoint, best.point) << method << " node " << node.nodeIndex;
        EXPECT_NEAR(node.gain, best.gain, 1e-9 * (1 + best.gain)) << method << " node " << node.nodeIndex;
        double W = 0, S = 0;
        for (std::size_t r : rows) {
            W += f.data[r][4];
            S += f.data[r][4] * f.data[r][3];
        }
        EXPECT_NEAR(node.weightSum, W, 1e-12);
        EXPECT_NEAR(node.yMeans[0], S / W, 1e-12);
        if (!node.terminal) {
            EXPECT_EQ(node.step, ++splits);
        }
    }
    EXPECT_GE(splits, 3);
}

INSTANTIATE_TEST_SUITE_P(Methods, GrowerAgainstBruteForce, testing::Values("LS", "GINI", "ENTROPY"));

TEST(Grower, TiesKeepTheEarliestVariableAndTheSmallestSplitValue) {
    // Columns 0 and 1 are equal: the earlier one is taken.
    const row_matrix twins{{1, 1, 0, 1}, {2, 2, 0, 1}, {3, 3, 1, 1}, {4, 4, 1, 1}};
    const std::vector<treeNode> a = grow(twins, {1, 0}, 2, 3, 1, 1, 1, 3, "LS");
    EXPECT_EQ(a[0].splitVariable, 1);
    EXPECT_EQ(grow(twins, {0, 1}, 2, 3, 1, 1, 1, 3, "LS")[0].splitVariable, 0);
    // The middle record weighs nothing, so splitting at 1 or at 2 scores exactly the same.
    const row_matrix zero_weight{{1, 0, 1}, {2, 5, 0}, {3, 1, 1}};
    for (const char* method : {"LS", "GINI", "ENTROPY"}) {
        const row_matrix d = std::string(method) == "LS" ? zero_weight : row_matrix{{1, 0, 1}, {2, 1, 0}, {3, 1, 1}};
        const treeNode root = grow(d, {0}, 1, 2, 1, 1, 1, 3, method)[0];
        EXPECT_EQ(root.splitPoint, 1) << method;
    }
}

TEST(Grower, EntropyScoresAPureSideWhoseShareRoundsBelowZero) {
    // At x <= 2 the right side holds only 0s, but W * ybar - S rounds to -2.2e-16 here: a share
    // below 0 would make the logarithm not-a-number and drop the best split for x <= 1.
    const row_matrix d{{1, 1, 0.52}, {2, 1, 1.33}, {3, 0, 0.85}};
    const treeNode root = grow(d, {0}, 1, 2, 1, 1, 1, 3, "ENTROPY")[0];
    EXPECT_EQ(root.splitPoint, 2);
    // Both sides pure: the gain is W * H(p) with p = 1.85 / 2.7.
    EXPECT_NEAR(root.gain, 1.6818274448839416, 1e-12);
}

TEST(Grower, WrongMethodFailsAtTheFirstScoredBoundaryOnly) {
    const row_matrix d{{1, 0, 1}, {2, 1, 1}};
    EXPECT_EQ(failure_of([&] { grow(d, {0}, 1, 2, 4, 1, 1, 3, "ls"); }),
              "Error: wrong method of tree: only LS, GINI, or ENTROPY is valid.");
    const row_matrix constant{{1, 0, 1}, {1, 1, 1}};
    EXPECT_EQ(grow(constant, {0}, 1, 2, 4, 1, 1, 3, "ls").size(), 1u);
}

TEST(Grower, StopRules) {
    // y jumps between x 3 and 4 and, less strongly, between 8 and 9.
    row_matrix d;
    for (int i = 1; i <= 12; ++i) d.push_back({double(i), i <= 3 ? 10.0 : (i <= 8 ? 0.0 : 2.0), 1.0});
    struct stop_case {
        int numTerminals, minSize, minChild, maxLevel;
        std::size_t nodes;
    };
    const stop_case cases[] = {
        {1, 1, 1, 3, 1},    // one leaf: the root alone, its candidate kept
        {4, 1, 1, 0, 1},    // maxLevel 0
        {4, 1, 1, 1, 3},    // only the root's split
        {4, 13, 1, 3, 1},   // the root is smaller than minSize
        {4, 1, 7, 3, 1},    // minChild above half the records
        {3, 1, 1, 3, 5},    // two splits
    };
    for (const stop_case& c : cases) {
        const std::vector<treeNode> nodes = grow(d, {0}, 1, 2, c.numTerminals, c.minSize, c.minChild, c.maxLevel, "LS");
        EXPECT_EQ(nodes.size(), c.nodes) << c.numTerminals << " " << c.minSize << " " << c.minChild << " " << c.maxLevel;
    }
    const treeNode root = grow(d, {0}, 1, 2, 1, 1, 1, 3, "LS")[0];
    EXPECT_TRUE(root.terminal);
    EXPECT_EQ(root.nodeStr, "");
    EXPECT_EQ(root.splitVariable, 0);
    EXPECT_EQ(root.splitPoint, 3);
    EXPECT_GT(root.gain, 0);
    EXPECT_EQ(grow(d, {0}, 1, 2, 4, 1, 7, 3, "LS")[0].splitVariable, -1);
}

TEST(Grower, ABestLeafTooSmallEndsAllGrowth) {
    // The root splits off 4 records with a large spread; the other 10 could split too, but the
    // small leaf has the larger gain and fewer than minSize records.
    row_matrix d;
    const double small[] = {0, 100, 0, 100};
    for (int i = 0; i < 4; ++i) d.push_back({double(i), 1000 + small[i], 1.0});
    for (int i = 4; i < 14; ++i) d.push_back({double(i), i < 9 ? 0.0 : 3.0, 1.0});
    const std::vector<treeNode> nodes = grow(d, {0}, 1, 2, 10, 5, 1, 5, "LS");
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[1].numRecords, 4);
    EXPECT_GT(nodes[1].gain, nodes[2].gain);
    EXPECT_GT(nodes[2].gain, 0);
    EXPECT_TRUE(nodes[1].terminal && nodes[2].terminal);
}

TEST(Grower, ConstantPredictorsGiveNoSplit) {
    const row_matrix d{{2, 5, 0, 1}, {2, 5, 1, 1}, {2, 5, 1, 2}};
    const std::vector<treeNode> nodes = grow(d, {0, 1}, 2, 3, 4, 1, 1, 3, "GINI");
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0].splitVariable, -1);
    EXPECT_EQ(nodes[0].gain, 0);
    EXPECT_EQ(nodes[0].splitPoint, 0);
    EXPECT_NEAR(nodes[0].yMeans[0], 3.0 / 4, 1e-15);
    EXPECT_NEAR(nodes[0].yStdDevs[0], std::sqrt(3.0 / 4 - 9.0 / 16), 1e-15);
}

TEST(Grower, NaNGoesRightAndAValueEqualToTheSplitGoesLeft) {
    const row_matrix d{{1, 0, 1}, {2, 0, 1}, {2, 0, 1}, {nan_value, 9, 1}, {3, 9, 1}, {nan_value, 9, 1}};
    const std::vector<treeNode> nodes = grow(d, {0}, 1, 2, 2, 1, 1, 3, "LS");
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[0].splitPoint, 2);
    EXPECT_EQ(nodes[1].numRecords, 3);  // 1, 2, 2
    EXPECT_EQ(nodes[2].numRecords, 3);  // 3 and both NaN
    EXPECT_EQ(nodes[2].yMeans[0], 9);
    // A NaN is never a split point, whatever the target says.
    const row_matrix nan_only{{1, 0, 1}, {nan_value, 5, 1}};
    EXPECT_FALSE(std::isnan(grow(nan_only, {0}, 1, 2, 2, 1, 1, 3, "LS")[0].splitPoint));
}

TEST(Grower, NodeTextsArePathsPaddedToTheDeepestLevel) {
    std::vector<treeNode> nodes;
    for (std::int32_t index : {1, 2, 3, 4, 5, 7, 10, 11, 14, 15}) {
        treeNode node;
        node.nodeIndex = index;
        node.level = tree_node_level(index);
        nodes.push_back(node);
    }
    make_node_texts(nodes);
    EXPECT_EQ(nodes[0].nodeStr, "AAA");
    EXPECT_EQ(nodes[1].nodeStr, "LAA");
    EXPECT_EQ(nodes[4].nodeStr, "LRA");
    EXPECT_EQ(nodes[5].nodeStr, "RRA");
    EXPECT_EQ(nodes[9].nodeStr, "RRR");
    EXPECT_EQ(nodes[7].nodeStr, "LRR");
}

TEST(Grower, AChainStopsAtLevelThirty) {
    // Each split peels the largest target off: the left child continues the chain.
    row_matrix d;
    for (int i = 0; i <= 40; ++i) d.push_back({double(i), std::ldexp(1.0, 2 * i), 1.0});
    const std::vector<treeNode> nodes = grow(d, {0}, 1, 2, 100, 1, 1, 100, "LS");
    ASSERT_EQ(nodes.size(), 61u);
    std::int32_t deepest = 0;
    for (const treeNode& node : nodes) deepest = std::max(deepest, node.level);
    EXPECT_EQ(deepest, tree_deepest_split_level);
    const treeNode& last_left = nodes[nodes.size() - 2];
    EXPECT_EQ(last_left.nodeIndex, 1 << 30);
    EXPECT_TRUE(last_left.terminal);
    EXPECT_GT(last_left.gain, 0);
    EXPECT_EQ(last_left.nodeStr.size(), 30u);
}
