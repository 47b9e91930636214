// Compares a grown tree with the reference grower's. The structure (splits, counts, steps,
// texts) must be identical and the node totals, summed in record order by both, bit for bit;
// the gains are summed over value-sorted records whose order among equal values may differ,
// so they agree within 1e-10 of the node's weighted sum of squares plus its weight.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "models/trees/tree_records.h"

using namespace velquor;

inline bool same_value(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

inline void expect_same_tree(const std::vector<treeNode>& actual, const std::vector<treeNode>& expected,
                             const std::string& label) {
    ASSERT_EQ(actual.size(), expected.size()) << label;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        const treeNode &a = actual[i], &e = expected[i];
        const std::string at = label + ", node " + std::to_string(e.nodeIndex);
        EXPECT_EQ(a.nodeIndex, e.nodeIndex) << at;
        EXPECT_EQ(a.level, e.level) << at;
        EXPECT_EQ(a.nodeStr, e.nodeStr) << at;
        EXPECT_EQ(a.terminal, e.terminal) << at;
        EXPECT_EQ(a.step, e.step) << at;
        EXPECT_EQ(a.numRows, e.numRows) << at;
        EXPECT_EQ(a.numRecords, e.numRecords) << at;
        EXPECT_EQ(a.splitVariable, e.splitVariable) << at;
        EXPECT_EQ(a.splitPoint, e.splitPoint) << at;
        EXPECT_TRUE(same_value(a.weightSum, e.weightSum)) << at;
        ASSERT_EQ(a.yMeans.size(), e.yMeans.size()) << at;
        double squares = std::abs(e.weightSum);
        for (std::size_t t = 0; t < e.yMeans.size(); ++t) {
            EXPECT_TRUE(same_value(a.yMeans[t], e.yMeans[t])) << at << " " << a.yMeans[t] << " " << e.yMeans[t];
            EXPECT_TRUE(same_value(a.yStdDevs[t], e.yStdDevs[t])) << at;
            squares += std::abs(e.weightSum) * (e.yMeans[t] * e.yMeans[t] + e.yStdDevs[t] * e.yStdDevs[t]);
        }
        if (std::isfinite(squares)) EXPECT_NEAR(a.gain, e.gain, 1e-10 * squares) << at;
        else EXPECT_TRUE(same_value(a.gain, e.gain)) << at;
    }
}
