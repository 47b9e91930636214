// Counting kernels against tables counted by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "stats/freq_kernels.h"

using namespace velquor;

TEST(CountNumericLevels, LevelsAscendWithRunningShares) {
    std::vector<double> levels{99.0};
    row_matrix table;
    count_numeric_levels({3, 1, 3, 2}, levels, table);
    EXPECT_EQ(levels, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(table, (row_matrix{{1, 0.25, 1, 0.25}, {1, 0.25, 2, 0.5}, {2, 0.5, 4, 1}}));

    count_numeric_levels({}, levels, table);
    EXPECT_TRUE(levels.empty());
    EXPECT_TRUE(table.empty());

    count_numeric_levels({7.5}, levels, table);
    EXPECT_EQ(table, (row_matrix{{1, 1, 1, 1}}));
}

TEST(CountNumericLevels, ZeroAndNegativeZeroAreOneLevelKeptAsFirstMet) {
    std::vector<double> levels;
    row_matrix table;
    count_numeric_levels({-0.0, 0.0}, levels, table);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_TRUE(std::signbit(levels[0]));
    EXPECT_EQ(table[0][0], 2.0);
}

TEST(CountTextLevels, BytesOrderCaseSensitiveAndNotNumeric) {
    std::vector<std::string> levels;
    row_matrix table;
    count_text_levels({"b", "B", "a", "b"}, levels, table);
    EXPECT_EQ(levels, (std::vector<std::string>{"B", "a", "b"}));
    EXPECT_EQ(table[2][0], 2.0);

    count_text_levels({"9", "10", "a ", "a", "", "\xe9"}, levels, table);
    EXPECT_EQ(levels, (std::vector<std::string>{"", "10", "9", "a", "a ", "\xe9"}));
}

TEST(CountTwoWay, NumericByTextLeavesTheOtherKindsUntouched) {
    std::vector<std::string> t1{"kept"}, t2;
    std::vector<double> n1, n2{42.0}, rows, cols;
    row_matrix counts;
    count_two_way({}, {1, 1, 2}, {"a", "b", "a"}, {}, "NC", t1, n1, t2, n2, rows, cols, counts);
    EXPECT_EQ(n1, (std::vector<double>{1, 2}));
    EXPECT_EQ(t2, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(counts, (row_matrix{{1, 1}, {1, 0}}));
    EXPECT_EQ(rows, (std::vector<double>{2, 1}));
    EXPECT_EQ(cols, (std::vector<double>{2, 1}));
    EXPECT_EQ(t1, (std::vector<std::string>{"kept"}));
    EXPECT_EQ(n2, (std::vector<double>{42.0}));
}

TEST(CountTwoWay, OneLevelGivesTheOtherVariablesFrequencies) {
    std::vector<std::string> t1, t2;
    std::vector<double> n1, n2, rows, cols;
    row_matrix counts;
    count_two_way({"x", "x", "x"}, {}, {"q", "p", "q"}, {}, "CC", t1, n1, t2, n2, rows, cols, counts);
    EXPECT_EQ(counts, (row_matrix{{1, 2}}));
    EXPECT_EQ(rows, (std::vector<double>{3}));
}
