// The masked target check, the two binnings and the weighted column statistics.
#include <gtest/gtest.h>

#include <cmath>

#include "models/woe/xcont_binning.h"
#include "tests/addin/range_builder.h"

using namespace velquor;

// Each case gives the data, the mask, the levels expected in ascending order, the recoded data and
// the count of masked entries. The smaller level becomes 0 and the larger 1. Masked entries are
// recoded too: in the first case the masked 0 stays 0, and in the third the masked 9 becomes 1.
TEST(WoeTargetCheck, RecodesEveryEntryAndCountsMissing) {
    struct target_case {
        std::vector<double> y;
        std::vector<bool> mask;
        std::vector<double> levels, recoded;
        double missing;
    };
    const std::vector<target_case> cases{
        {{3, 7, 0, 7, 3}, {true, true, false, true, true}, {3, 7}, {0, 1, 0, 1, 0}, 1},
        {{1, 0, 1}, {true, true, true}, {0, 1}, {1, 0, 1}, 0},
        {{2, 1, 9, 1}, {true, true, false, true}, {1, 2}, {1, 0, 1, 0}, 1},
    };
    for (const auto& c : cases) {
        std::vector<double> y = c.y, levels;
        row_matrix table;
        double missing = -1;
        check_binary_target_masked(y, c.mask, levels, table, missing);
        EXPECT_EQ(levels, c.levels);
        EXPECT_EQ(y, c.recoded);
        EXPECT_EQ(missing, c.missing);
        // The frequency table always has two rows, one for each level.
        ASSERT_EQ(table.size(), 2u);
    }
    // Present values only are counted: 0, 1 and 3 distinct values fail.
    const std::vector<std::pair<std::vector<double>, std::string>> failing{
        {{5, 5, 9}, "Variable have 1 categories. It must be binary"},
        {{1, 2, 3}, "Variable have 3 categories. It must be binary"},
        {{}, "Variable have 0 categories. It must be binary"}};
    for (const auto& [values, message] : failing) {
        std::vector<double> y = values, levels;
        std::vector<bool> mask(values.size(), true);
        // In {5, 5, 9} the 9 is masked, so only the value 5 is counted and there is one category.
        if (values.size() == 3 && values[2] == 9) mask[2] = false;
        row_matrix table;
        double missing;
        EXPECT_EQ(failure_of([&] { check_binary_target_masked(y, mask, levels, table, missing); }), message);
    }
}

// 37 and 100 share no factor, so (i * 37) % 100 takes every value from 0 to 99 exactly once. Ten
// initial bins then each span ten consecutive values. The table has those 10 bins plus the total
// row, and no bin merges under these options.
TEST(WoeBinningYbin, HundredDistinctValuesMakeTenBinsOfTen) {
    row_matrix x;
    bool_matrix mask;
    std::vector<double> y;
    for (int i = 0; i < 100; ++i) {
        x.push_back({double((i * 37) % 100)});
        mask.push_back({true});
        y.push_back(i % 2);
    }
    const std::vector<double> w(100, 1.0);
    const std::vector<bool> present(100, true);
    std::vector<row_matrix> tables;
    std::vector<std::vector<double>> missing;
    bin_woe_xcont_ybin(x, mask, y, present, w, present, 10, 1.0, 2147483647, tables, missing);
    ASSERT_EQ(tables[0].size(), 11u);
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(tables[0][k][0], 10.0 * k);
        EXPECT_EQ(tables[0][k][1], 10.0 * k + 9);
        EXPECT_EQ(tables[0][k][2], 10.0);
    }
    EXPECT_EQ(missing[0], (std::vector<double>{0, 0, 0}));
}

TEST(WoeBinningYbin, MissingGroupsAllMissingPredictorsAndZeroWeights) {
    // Predictor a: missing in rows 1 and 3; b: missing everywhere. Row 4 has no target and row 5
    // no weight: neither bins nor joins a missing-x group.
    const row_matrix x{{1, 0}, {0, 0}, {2, 0}, {0, 0}, {3, 0}, {4, 0}, {5, 0}};
    const bool_matrix xm{{true, false}, {false, false}, {true, false}, {false, false},
                         {true, false}, {true, false},  {true, false}};
    const std::vector<double> y{1, 1, 0, 0, 1, 1, 0}, w{1, 2, 0, 4, 1, 1, 1};
    const std::vector<bool> ym{true, true, true, true, false, true, true}, wm{true, true, true, true, true, false, true};
    std::vector<row_matrix> tables;
    std::vector<std::vector<double>> missing;
    bin_woe_xcont_ybin(x, xm, y, ym, w, wm, 1, 1.0, 2147483647, tables, missing);
    // Each missing group is {records, weight sum, weighted count of y = 1}. For a, rows 1 and 3
    // give 2, 2 + 4 = 6 and 2·1 + 4·0 = 2.
    EXPECT_EQ(missing[0], (std::vector<double>{2, 6, 2}));
    // One bin of rows 0, 2 and 6: the zero weight of row 2 still counts as an observation.
    ASSERT_EQ(tables[0].size(), 2u);
    EXPECT_EQ(tables[0][0][0], 1.0);
    EXPECT_EQ(tables[0][0][1], 5.0);
    // Columns 3 and 5 are the weighted counts of y = 1 and y = 0. Row 0 gives one event and row 6
    // one non-event, and row 2 adds nothing because its weight is 0.
    EXPECT_EQ(tables[0][0][3], 1.0);
    EXPECT_EQ(tables[0][0][5], 1.0);
    // b is missing in rows 0, 1, 2, 3 and 6, giving 5 records, weight 1 + 2 + 0 + 4 + 1 = 8, and
    // events 1 + 2 = 3.
    EXPECT_EQ(missing[1], (std::vector<double>{5, 8, 3}));
    // With no present value, b's table is only the all-zero total row.
    ASSERT_EQ(tables[1].size(), 1u);
    EXPECT_EQ(tables[1][0], std::vector<double>(12, 0.0));
}

TEST(WoeBinningYcont, BinsAndMissingGroupStatistics) {
    // x: 1, 2, 2 (ties share a group), 3; rows 4 and 5 lack x: targets 1 and 3, weights 1.
    const row_matrix x{{1}, {2}, {2}, {3}, {0}, {0}};
    const bool_matrix xm{{true}, {true}, {true}, {true}, {false}, {false}};
    const std::vector<double> y{4, 6, 8, 10, 1, 3}, w{1, 1, 3, 2, 1, 1};
    const std::vector<bool> all(6, true);
    std::vector<row_matrix> initial, final_tables;
    std::vector<std::vector<double>> missing;
    bin_woe_xcont_ycont(x, xm, y, all, w, all, 2, 1.0, 2147483647, initial, final_tables, missing);
    ASSERT_EQ(missing.size(), 1u);
    // The missing group is {records, weight, weighted mean, spread}. Targets 1 and 3 with weights
    // 1 give a mean of 2 and sqrt 2, since sum w (y - 2)^2 = 2 and the factor m / (m - 1) = 2
    // applies.
    EXPECT_EQ(missing[0][0], 2);
    EXPECT_EQ(missing[0][1], 2);
    EXPECT_EQ(missing[0][2], 2);
    EXPECT_NEAR(missing[0][3], std::sqrt(2.0), 1e-15);
    // Ranks 1, 2.5, 2.5, 4 of 4: groups trunc(2 r / 5) = 0, 1, 1, 1.
    ASSERT_EQ(initial[0].size(), 3u);
    // Under these options the merge leaves the initial table unchanged; it has two bins plus the
    // total row.
    EXPECT_EQ(final_tables[0], initial[0]);
    EXPECT_EQ(initial[0][0][2], 1.0);
    EXPECT_EQ(initial[0][1][0], 2.0);
    EXPECT_EQ(initial[0][1][1], 3.0);
    // Column 2 counts records, not weight: the second bin has 3 rows although their weights sum to
    // 6.
    EXPECT_EQ(initial[0][1][2], 3.0);
    // Weighted mean (6 + 24 + 20) / 6; spread (sum w y^2 / W - mean^2) m / (m - 1).
    const double mean = 50.0 / 6, var = (36.0 + 192 + 200) / 6 - mean * mean;
    EXPECT_NEAR(initial[0][1][4], mean, 1e-14);
    EXPECT_NEAR(initial[0][1][5], std::sqrt(var * 1.5), 1e-14);
    // With maxNumBins 1 the two bins merge into one.
    bin_woe_xcont_ycont(x, xm, y, all, w, all, 2, 1.0, 1, initial, final_tables, missing);
    // One merged bin plus the total row.
    EXPECT_EQ(final_tables[0].size(), 2u);
}

TEST(WoeColumnStats, WeightedMomentsAndCorrelation) {
    // x1 = 2 y exactly (correlation 1); x2 constant: its spread divides as 1.
    const row_matrix x{{2, 5}, {4, 5}, {8, 5}};
    const std::vector<double> y{1, 2, 4}, w{1, 1, 2};
    xy_column_stats s;
    weighted_xy_column_stats(x, y, w, s);
    // W = 4, mean y = 11 / 4, E[y^2] = 37 / 4.
    const double my = 11.0 / 4, vy = 37.0 / 4 - my * my;
    EXPECT_NEAR(s.y_mean, my, 1e-15);
    // Unlike the bins, y_std divides by the weight sum W with no m / (m - 1) factor.
    EXPECT_NEAR(s.y_std, std::sqrt(vy), 1e-15);
    EXPECT_NEAR(s.x_mean[0], 2 * my, 1e-15);
    EXPECT_NEAR(s.x_std[0], 2 * std::sqrt(vy), 1e-14);
    EXPECT_NEAR(s.correlation[0], 1.0, 1e-14);
    EXPECT_EQ(s.x_std[1], 0.0);
    EXPECT_NEAR(s.correlation[1], 0.0, 1e-14);
    EXPECT_EQ(s.x_min, (std::vector<double>{2, 5}));
    EXPECT_EQ(s.x_max, (std::vector<double>{8, 5}));
    // A y shorter than the rows of x is refused before anything is computed.
    EXPECT_EQ(failure_of([&] { weighted_xy_column_stats(x, {1, 2}, w, s); }), "Data matrix is not conformable");
}
