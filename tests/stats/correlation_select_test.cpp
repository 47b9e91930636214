// Correlation-based selection: weighted correlations and the greedy drop rule.
#include <gtest/gtest.h>

#include <cmath>

#include "cell_tables.h"
#include "core/error.h"
#include "stats/correlation_select.h"
#include "stats/stats_functions.h"
#include "tests/data/temp_folder.h"

using namespace velquor;

TEST(WeightedCorrelations, ExactRelationsLargeMeansAndWeightsAsRepeats) {
    // x2 = 2 x1, x3 is symmetric about the middle (uncorrelated with x1), y = 5 - x1; x1 shifted by 1e9.
    const double big = 1e9;
    const row_matrix x{{big + 1, 2, 1}, {big + 2, 4, 0}, {big + 3, 6, 0}, {big + 4, 8, 1}};
    row_matrix corr;
    std::vector<double> ycorr;
    weighted_xy_correlations(x, {4, 3, 2, 1}, {1, 1, 1, 1}, corr, ycorr);
    EXPECT_NEAR(corr[0][1], 1.0, 1e-15);
    EXPECT_NEAR(corr[0][2], 0.0, 1e-15);
    EXPECT_EQ(corr[2][0], corr[0][2]);
    EXPECT_NEAR(ycorr[0], -1.0, 1e-15);
    EXPECT_NEAR(ycorr[2], 0.0, 1e-15);
    // A weight of 2 is the same as the row given twice.
    row_matrix corr_w, corr_twice;
    std::vector<double> ycorr_w, ycorr_twice;
    const row_matrix z{{1, 5}, {2, 3}, {4, 4}};
    weighted_xy_correlations(z, {1, 0, 2}, {2, 1, 1}, corr_w, ycorr_w);
    weighted_xy_correlations({{1, 5}, {1, 5}, {2, 3}, {4, 4}}, {1, 1, 0, 2}, {1, 1, 1, 1}, corr_twice, ycorr_twice);
    for (std::size_t j = 0; j < 2; ++j) {
        EXPECT_NEAR(ycorr_w[j], ycorr_twice[j], 1e-15);
        for (std::size_t k = 0; k < 2; ++k) EXPECT_NEAR(corr_w[j][k], corr_twice[j][k], 1e-15);
    }
    // Constant column: its spread divides as 1, so its correlations are 0.
    weighted_xy_correlations({{3, 1}, {3, 2}}, {1, 2}, {1, 1}, corr, ycorr);
    EXPECT_EQ(corr[0][1], 0.0);
    EXPECT_EQ(ycorr[0], 0.0);
    EXPECT_THROW(weighted_xy_correlations(z, {1, 2}, {1, 1, 1}, corr, ycorr), velquor::error);
}

TEST(SelectByCorrelation, GreedyWinnersAndChains) {
    // a-b and b-c above 0.8, a-c below.
    const row_matrix corr{{1, 0.9, 0.1}, {0.9, 1, -0.85}, {0.1, -0.85, 1}};
    row_matrix pairs;
    std::vector<int> keep{7}, drop;
    select_by_correlation(corr, {0.2, 0.5, -0.3}, 0.8, pairs, keep, drop);
    EXPECT_EQ(pairs, (row_matrix{{0, 1, 0.9, 0.2, 0.5}, {1, 2, -0.85, 0.5, -0.3}}));
    EXPECT_EQ(keep, (std::vector<int>{1}));
    EXPECT_EQ(drop, (std::vector<int>{0, 2}));
    // |ycorr| a > b > c: a drops b, and the pair b-c goes with b, so c stays.
    select_by_correlation(corr, {0.6, 0.5, 0.3}, 0.8, pairs, keep, drop);
    EXPECT_EQ(keep, (std::vector<int>{0, 2}));
    EXPECT_EQ(drop, (std::vector<int>{1}));
    // The cut-off itself qualifies; 0 lets every pair in and keeps one variable.
    select_by_correlation(corr, {0.6, 0.5, 0.3}, 0.9, pairs, keep, drop);
    EXPECT_EQ(drop, (std::vector<int>{1}));
    select_by_correlation(corr, {0.1, 0.5, 0.3}, 0.0, pairs, keep, drop);
    EXPECT_EQ(keep, (std::vector<int>{1}));
}

TEST(VariableCorrSelect, ReportAndMessages) {
    const CellMatrix x = table({{"a", "b", "c"}, {1.0, 2.0, 1.0}, {2.0, 4.0, 0.0}, {3.0, 6.0, 0.0}, {4.0, 8.5, 1.0}});
    const CellMatrix y = table({{"y"}, {1.0}, {2.0}, {3.0}, {4.0}});
    const cell_rows report = cells(variable_corr_select(x, y, one(0.9), left_out));
    ASSERT_EQ(report.size(), 1u + 5 + 2);
    EXPECT_EQ(report[0][0], CellValue("Variable pairs with correlations larger than the cut off"));
    EXPECT_EQ(report[2], (std::vector<CellValue>{"Var1", "Var2", "Corr(Var1, Var2)", "Corr(Var1, y)", "Corr(Var2, y)"}));
    EXPECT_EQ(report[3][0], CellValue("a"));
    EXPECT_EQ(report[3][1], CellValue("b"));
    EXPECT_EQ(report[5][0], CellValue("Keep List"));
    EXPECT_EQ(report[6][0], CellValue("a"));
    EXPECT_EQ(report[6][1], CellValue("b"));
    EXPECT_EQ(report[7][0], CellValue("c"));
    EXPECT_EQ(cells(variable_corr_select(table({{"a"}, {1.0}, {2.0}}), table({{"y"}, {1.0}, {3.0}}), one(0.5),
                                         left_out))
                  .size(),
              6u);
    for (const CellValue& bad : {CellValue(1.5), CellValue(-0.1), CellValue("0.5"), CellValue()})
        EXPECT_EQ(thrown_text([&] { variable_corr_select(x, y, one(bad), left_out); }),
                  "Input corrCutOff must be a number between 0 and 1");
}
