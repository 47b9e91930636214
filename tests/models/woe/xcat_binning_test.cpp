// Binning of categorical predictors: level order (rate, then byte order of the texts), the bin
// tables of a small data set against counts, shares and means worked out here, and the merge
// limits (pvalue 1 keeps every level, maxNumBins 1 keeps one bin).
#include <gtest/gtest.h>

#include <cmath>

#include "models/woe/xcat_binning.h"

using namespace velquor;

namespace {

string_matrix column(const std::vector<std::string>& texts) {
    string_matrix x;
    for (const auto& t : texts) x.push_back({t});
    return x;
}

}  // namespace

TEST(XcatBinning, LevelsByRateThenByteOrderAndTablesFromCounts) {
    // Rates: z 0; "10", "9", "B", "a" all 1/2; "A" 1; the empty text 0 as well, before "z".
    const string_matrix x = column({"a", "a", "B", "B", "10", "10", "9", "9", "z", "A", "", "z"});
    const std::vector<double> y = {1, 0, 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
    std::vector<std::vector<std::string>> levels;
    std::vector<row_matrix> tables;
    bin_woe_xcat_ybin(x, y, 1.0, 2147483647, levels, tables);
    ASSERT_EQ(levels.size(), 1u);
    const std::vector<std::string> expected = {"", "z", "10", "9", "B", "a", "A"};
    EXPECT_EQ(levels[0], expected);

    const row_matrix& t = tables[0];
    ASSERT_EQ(t.size(), 8u);
    const double c1[] = {0, 0, 1, 1, 1, 1, 1}, c0[] = {1, 2, 1, 1, 1, 1, 0};
    const double C1 = 5, C0 = 7, g = 1e-30;
    for (std::size_t k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(t[k][0], static_cast<double>(k));
        EXPECT_EQ(t[k][1], static_cast<double>(k));
        EXPECT_EQ(t[k][2], c1[k] + c0[k]);
        EXPECT_EQ(t[k][3], c1[k]);
        EXPECT_EQ(t[k][5], c0[k]);
        EXPECT_NEAR(t[k][9], std::log((c1[k] / C1 + g) / (c0[k] / C0 + g)), 1e-12);
    }
    EXPECT_EQ(t[7][0], 0.0);
    EXPECT_EQ(t[7][1], 6.0);
    EXPECT_EQ(t[7][2], 12.0);
}

TEST(XcatBinning, MergeLimitsAndOneLevel) {
    const string_matrix x = {{"u", "k"}, {"v", "k"}, {"w", "k"}, {"u", "k"}, {"v", "k"}, {"w", "k"}};
    const std::vector<double> y = {0, 1, 1, 0, 0, 1};
    std::vector<std::vector<std::string>> levels;
    std::vector<row_matrix> tables;

    bin_woe_xcat_ybin(x, y, 1.0, 1, levels, tables);
    ASSERT_EQ(tables.size(), 2u);
    ASSERT_EQ(tables[0].size(), 2u);  // one bin and the total row
    EXPECT_EQ(tables[0][0][0], 0.0);
    EXPECT_EQ(tables[0][0][1], 2.0);
    EXPECT_EQ(tables[0][0][3], 3.0);
    // The single level of the second predictor: one bin (0, 0, #(Y=1), #(Y=0)).
    ASSERT_EQ(tables[1].size(), 2u);
    EXPECT_EQ(levels[1], std::vector<std::string>{"k"});
    EXPECT_EQ(tables[1][0][1], 0.0);
    EXPECT_EQ(tables[1][0][3], 3.0);
    EXPECT_EQ(tables[1][0][5], 3.0);

    bin_woe_xcat_ycont(x, {1, 2, 3, 1, 2, 3}, 1.0, 1, levels, tables);
    ASSERT_EQ(tables[0].size(), 2u);
    EXPECT_EQ(tables[0][0][1], 2.0);
    EXPECT_NEAR(tables[0][0][4], 2.0, 1e-15);
}

TEST(XcatBinning, ContinuousTargetMeansAndSpreads) {
    // m: {2}; p: {1, 3}; q: {5}; r: three times 0.1, whose radicand rounds below zero.
    const string_matrix x = column({"p", "q", "m", "p", "r", "r", "r"});
    const std::vector<double> y = {1, 5, 2, 3, 0.1, 0.1, 0.1};
    std::vector<std::vector<std::string>> levels;
    std::vector<row_matrix> tables;
    bin_woe_xcat_ycont(x, y, 1.0, 2147483647, levels, tables);
    const std::vector<std::string> expected = {"r", "m", "p", "q"};
    EXPECT_EQ(levels[0], expected);
    const row_matrix& t = tables[0];
    ASSERT_EQ(t.size(), 5u);
    const double n[] = {3, 1, 2, 1}, mean[] = {0.1, 2, 2, 5}, sd[] = {0, 0, 1, 0};
    for (std::size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(t[k][2], n[k]);
        EXPECT_NEAR(t[k][4], mean[k], 1e-15);
        EXPECT_EQ(t[k][5], sd[k]);
    }
    EXPECT_FALSE(std::isnan(t[4][11]));
}
