// Rank groups against ranks and group numbers worked by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "core/error.h"
#include "stats/rank_groups.h"

using namespace velquor;

namespace {

// Wraps each value in a one-column row, ranks column 1 (columns count from 1) and keeps the last
// cell of each result row, where the group is appended.
std::vector<double> groups_of(const std::vector<double>& values, int bins, int order) {
    row_matrix input;
    for (double v : values) input.push_back({v});
    row_matrix result;
    rank_into_groups(input, 1, bins, order, result);
    std::vector<double> groups;
    for (const auto& row : result) groups.push_back(row.back());
    return groups;
}

// Returns the error text, or a marker when nothing is thrown, so a missing check shows up as an
// unequal message.
std::string message_of(const row_matrix& input, int column, int bins) {
    row_matrix result;
    try {
        rank_into_groups(input, column, bins, 1, result);
    } catch (const velquor::error& e) {
        return e.what();
    }
    return "(nothing thrown)";
}

}  // namespace

TEST(RankIntoGroups, TiesMeanRanksDirectionsAndSparseBins) {
    struct Case {
        std::vector<double> values;
        int bins, order;
        std::vector<double> groups;
    };
    // The expected groups follow floor(bins * r / (n + 1)), with ties given the mean rank. In the
    // last case, ranked descending, 30 gets r = 1, 20 gets r = 2 and the 10s get r = 3.5, so 2 *
    // 3.5 / 5 = 1.4 gives group 1.
    const Case cases[] = {
        {{10, 20, 20, 30}, 2, 1, {0, 1, 1, 1}},                 // the 20s share r = 2.5
        {{1, 2, 3, 4, 5, 6, 7}, 4, 1, {0, 1, 1, 2, 2, 3, 3}},
        {{1, 2, 3}, 3, -1, {2, 1, 0}},
        {{1, 2, 3}, 10, 1, {2, 5, 7}},
        {{5, 5, 5, 5}, 3, 1, {1, 1, 1, 1}},                     // r = 2.5, 3 * 2.5 / 5
        {{30, 10, 20, 10}, 2, -1, {0, 1, 0, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(groups_of(c.values, c.bins, c.order), c.groups);
}

TEST(RankIntoGroups, OtherColumnsAreCopiedInInputOrder) {
    row_matrix result;
    // Column 2 holds 3, 1, 2, which rank 3, 1, 2. With 3 bins and n + 1 = 4, 3 * 3 / 4 = 2.25
    // gives group 2.
    rank_into_groups({{9, 3}, {8, 1}, {7, 2}}, 2, 3, 1, result);
    EXPECT_EQ(result, (row_matrix{{9, 3, 2}, {8, 1, 0}, {7, 2, 1}}));
}

TEST(RankIntoGroups, BadInputsGiveMessages) {
    EXPECT_EQ(message_of({}, 1, 2), "Input data for ranking is empty");
    EXPECT_EQ(message_of({{1}}, 2, 2), "The ranking column is out of range");
    EXPECT_EQ(message_of({{1}}, 0, 2), "The ranking column is out of range");
    EXPECT_EQ(message_of({{1}}, 1, 0), "Input numBins must be a positive integer");
}

// NaN takes rank 4, after every number. With 5 bins and n + 1 = 5, each group equals its rank.
TEST(RankIntoGroups, NaNSortsLastWithoutBreakingTheSort) {
    const double nan = std::nan("");
    EXPECT_EQ(groups_of({nan, 1, 2, 3}, 5, 1), (std::vector<double>{4, 1, 2, 3}));
}
