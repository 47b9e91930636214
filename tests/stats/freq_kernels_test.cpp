// Counting kernels against tables counted by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "stats/freq_kernels.h"

using namespace velquor;

// Levels and table are replaced, so the stale 99 is gone. Levels ascend, and each row holds count,
// share, running count and running share.
TEST(CountNumericLevels, LevelsAscendWithRunningShares) {
    std::vector<double> levels{99.0};
    row_matrix table;
    count_numeric_levels({3, 1, 3, 2}, levels, table);
    EXPECT_EQ(levels, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(table, (row_matrix{{1, 0.25, 1, 0.25}, {1, 0.25, 2, 0.5}, {2, 0.5, 4, 1}}));

    // Empty input clears both outputs.
    count_numeric_levels({}, levels, table);
    EXPECT_TRUE(levels.empty());
    EXPECT_TRUE(table.empty());

    count_numeric_levels({7.5}, levels, table);
    EXPECT_EQ(table, (row_matrix{{1, 1, 1, 1}}));
}

// -0.0 and 0.0 compare equal, so they share one level. The stored level is the first value met,
// here -0.0, and it counts 2.
TEST(CountNumericLevels, ZeroAndNegativeZeroAreOneLevelKeptAsFirstMet) {
    std::vector<double> levels;
    row_matrix table;
    count_numeric_levels({-0.0, 0.0}, levels, table);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_TRUE(std::signbit(levels[0]));
    EXPECT_EQ(table[0][0], 2.0);
}

// Texts sort by bytes: uppercase before lowercase, and "10" before "9". The empty text comes
// first, a trailing space makes "a " a separate level after "a", and byte 0xE9 sorts last because
// std::string compares characters as unsigned char.
TEST(CountTextLevels, BytesOrderCaseSensitiveAndNotNumeric) {
    std::vector<std::string> levels;
    row_matrix table;
    count_text_levels({"b", "B", "a", "b"}, levels, table);
    EXPECT_EQ(levels, (std::vector<std::string>{"B", "a", "b"}));
    EXPECT_EQ(table[2][0], 2.0);

    count_text_levels({"9", "10", "a ", "a", "", "\xe9"}, levels, table);
    EXPECT_EQ(levels, (std::vector<std::string>{"", "10", "9", "a", "a ", "\xe9"}));
}

TEST(CountTwoWay, NumericByTextLeavesTheOtherKindsEmpty) {
    // Kind code "NC" reads x1 from its numeric vector and x2 from its text vector. counts has a
    // row per x1 level and a column per x2 level.
    const two_way_counts c = count_two_way({}, {1, 1, 2}, {"a", "b", "a"}, {}, "NC");
    EXPECT_EQ(c.x1_numeric_levels, (std::vector<double>{1, 2}));
    EXPECT_EQ(c.x2_text_levels, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(c.counts, (row_matrix{{1, 1}, {1, 0}}));
    EXPECT_EQ(c.row_totals, (std::vector<double>{2, 1}));
    EXPECT_EQ(c.column_totals, (std::vector<double>{2, 1}));
    EXPECT_TRUE(c.x1_text_levels.empty());
    EXPECT_TRUE(c.x2_numeric_levels.empty());
}

TEST(CountTwoWay, OneLevelGivesTheOtherVariablesFrequencies) {
    // With "CC" both variables come from text vectors. The one x1 level yields a single row equal
    // to x2's sorted frequencies, p then q.
    const two_way_counts c = count_two_way({"x", "x", "x"}, {}, {"q", "p", "q"}, {}, "CC");
    EXPECT_EQ(c.counts, (row_matrix{{1, 2}}));
    EXPECT_EQ(c.row_totals, (std::vector<double>{3}));
}
