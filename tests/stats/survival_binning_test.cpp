// Kaplan_Meier, binning and QQ_plot against figures worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "cell_tables.h"
#include "core/error.h"
#include "stats/binning.h"
#include "stats/kaplan_meier.h"
#include "stats/stats_functions.h"
#include "tests/data/temp_folder.h"

using namespace velquor;

TEST(KaplanMeierEstimate, CensoringAndGreenwoodErrors) {
    // Unsorted on entry. At time 1: 3 at risk, 1 event, S = 2/3, Greenwood 1/(3*2) = 1/6.
    row_matrix observations{{3, 1}, {1, 1}, {2, 0}}, plot;
    // The estimate has one row per distinct time: time, at risk, events, censored, S, standard
    // error, and the lower and upper 95% bounds.
    const row_matrix estimate = kaplan_meier_estimate(observations, plot);
    // The standard error is S * sqrt(Greenwood sum): 2/3 * 0.408 = 0.272. The lower bound is
    // therefore 2/3 - 0.533 = 0.133, while the upper, 2/3 + 0.533 = 1.2, is held at 1.
    const double s = std::sqrt(1.0 / 6.0) * 2.0 / 3.0, l = 2.0 / 3.0 - 1.96 * s;
    ASSERT_EQ(estimate.size(), 3u);
    // A censored time keeps the previous S. When the last one at risk has the event, S, its error
    // and both bounds all become 0.
    const row_matrix expected{{1, 3, 1, 0, 2.0 / 3, s, l, 1}, {2, 2, 0, 1, 2.0 / 3, s, l, 1}, {3, 1, 1, 0, 0, 0, 0, 0}};
    for (std::size_t r = 0; r < 3; ++r) expect_cells_near(as_cells(estimate[r]), as_cells(expected[r]));
    // Plot points carry time, S, error, bounds and a censored flag. There is a start point before
    // the first time, two points at each event time (before and after the drop) and one point at a
    // censored time, flagged 1.
    const row_matrix points{{0, 1, 0, 1, 1, 0},       {1, 1, 0, 1, 1, 0}, {1, 2.0 / 3, s, l, 1, 0},
                            {2, 2.0 / 3, s, l, 1, 1}, {3, 2.0 / 3, s, l, 1, 0}, {3, 0, 0, 0, 0, 0}};
    ASSERT_EQ(plot.size(), points.size());
    for (std::size_t r = 0; r < points.size(); ++r) expect_cells_near(as_cells(plot[r]), as_cells(points[r]));
    // The observations come back sorted by time, so the call reorders its argument in place.
    EXPECT_EQ(observations, (row_matrix{{1, 1}, {2, 0}, {3, 1}}));
}

TEST(KaplanMeierEstimate, TiesAllCensoredAndStartBelowZero) {
    row_matrix observations{{0, 1}, {0, 0}, {5, 1}}, plot;
    row_matrix estimate = kaplan_meier_estimate(observations, plot);
    // Time 0: 3 at risk, 1 event, 1 censored; the censored one is still at risk.
    EXPECT_EQ(estimate[0][1], 3);
    EXPECT_EQ(estimate[0][3], 1);
    // With the earliest time at 0, the start point moves to -1, so the plot still begins before
    // the first drop.
    EXPECT_EQ(plot[0][0], -1.0);
    EXPECT_EQ(plot[2][5], 1.0);  // the drop point at time 0 carries the label
    observations = {{2, 0}, {4, 0}};
    estimate = kaplan_meier_estimate(observations, plot);
    // When every record is censored, S stays 1 with error 0 and both bounds 1.
    EXPECT_EQ(estimate, (row_matrix{{2, 2, 0, 1, 1, 0, 1, 1}, {4, 1, 0, 1, 1, 0, 1, 1}}));
    row_matrix none;
    EXPECT_THROW(kaplan_meier_estimate(none, plot), velquor::error);
}

TEST(KaplanMeierFunction, ClassBlocksInByteOrderAndMessages) {
    const CellMatrix time = table({{"t"}, {1.0}, {2.0}, {3.0}}), status = table({{"s"}, {1.0}, {1.0}, {0.0}});
    // Class blocks follow the byte order of the class text, so "10" comes before "9". The label
    // "c" takes the place of the censored flag in the plot rows.
    const cell_rows report = cells(Kaplan_Meier(time, status, table({{"g"}, {10.0}, {9.0}, {10.0}}), one("c")));
    // Title, block "10" (2 estimate rows, 4 points: 12 rows), block "9" (1 row, 3 points: 10 rows), blank.
    ASSERT_EQ(report.size(), 1u + 12 + 10 + 1);
    EXPECT_EQ(report[0][0], CellValue("Kaplan-Meier Survival Analysis"));
    EXPECT_EQ(report[2][0], CellValue("Kaplan-Meier Survival Function for g = 10"));
    EXPECT_EQ(report[3], (std::vector<CellValue>{"t", "#At Risk", "#Event", "#Censored", "Survival Probability",
                                                 "Standard Error", "Lower 95% CI", "Upper 95% CI"}));
    EXPECT_EQ(report[7][0], CellValue("Kaplan-Meier Survival Function for Plotting for g = 10"));
    EXPECT_EQ(report[12][5], CellValue("c"));  // time 3, censored
    EXPECT_EQ(report[14][0], CellValue("Kaplan-Meier Survival Function for g = 9"));
    const cell_rows plain = cells(Kaplan_Meier(time, status, left_out, left_out));
    EXPECT_EQ(plain[2][0], CellValue("Kaplan-Meier Survival Function"));
    struct Case {
        CellMatrix time, status, class_var, label;
        std::string message;
    };
    // Status must be exactly 0 or 1, and time, status and class must have equal record counts. The
    // label must also be text, and a table of headers alone has no rows to analyse.
    const Case cases[] = {
        {time, table({{"s"}, {2.0}}), left_out, left_out,
         "The values of the input status must 1 or 0; 1 as event and 0 as censored"},
        {time, table({{"s"}, {1.0}}), left_out, left_out, "The sizes of time and status must be the same"},
        {time, status, table({{"g"}, {1.0}}), left_out, "The sizes of time and classVar must be the same"},
        {time, status, left_out, one(1.0), "labelForCensor must be a string"},
        {table({{"t"}}), table({{"s"}}), left_out, left_out, "No data rows for the survival analysis"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(thrown_text([&] { Kaplan_Meier(c.time, c.status, c.class_var, c.label); }), c.message);
}

TEST(EqualWidthBins, EdgesOutliersAndDescendingBounds) {
    // Out-of-range values and NaN are not dropped: the counts sum to all nine values.
    equal_width_binning b = equal_width_bins(0, 4, 4, {0.5, 1.5, 2.5, 3.5, 4, 1, -7, 1e12, std::nan("")});
    EXPECT_EQ(b.lower_edges, (std::vector<double>{0, 1, 2, 3}));
    EXPECT_EQ(b.upper_edges, (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(b.mid_points, (std::vector<double>{0.5, 1.5, 2.5, 3.5}));
    EXPECT_EQ(b.counts, (std::vector<int>{3, 2, 1, 3}));
    // With the bounds reversed, the bins run downward from 4, so 3.5 lands in the first bin, from
    // 4 to 3.
    b = equal_width_bins(4, 0, 4, {3.5});
    EXPECT_EQ(b.lower_edges, (std::vector<double>{4, 3, 2, 1}));
    EXPECT_EQ(b.counts, (std::vector<int>{1, 0, 0, 0}));
    // A zero width does not fail: the three values split 2, 0, 1 across the bins.
    b = equal_width_bins(2, 2, 3, {1, 2, 3});
    EXPECT_EQ(b.counts, (std::vector<int>{2, 0, 1}));
}

TEST(BinningFunction, TableAndNumBinsCheckedFirst) {
    const CellMatrix data = table({{"x"}, {0.5}, {1.5}, {blank}, {3.5}});
    // 2.7 bins truncate to 2 bins of width 2. The blank cell counts as a record and falls in bin
    // 1, making three of four there, and Percent is the fraction 0.75.
    EXPECT_EQ(cells(binning(data, 0, 4, 2.7)), (cell_rows{{"x", blank, blank, blank, blank, blank},
                                                           {"Bin", "Min", "Max", "Mid", "Freq", "Percent"},
                                                           {1.0, 0.0, 2.0, 1.0, 3.0, 0.75},
                                                           {2.0, 2.0, 4.0, 3.0, 1.0, 0.25}}));
    // Counts that truncate below 1, NaN and minus infinity are refused. Anything above 1048574,
    // infinity included, gets the second message.
    for (double bad : {0.0, -3.0, 0.99, std::nan(""), -std::numeric_limits<double>::infinity()})
        EXPECT_EQ(thrown_text([&] { binning(data, 0, 4, bad); }), "Input numBins must be a positive integer");
    for (double big : {1e10, 4294967296.0, std::numeric_limits<double>::infinity()})
        EXPECT_EQ(thrown_text([&] { binning(data, 0, 4, big); }), "Input numBins must be at most 1048574");
}

TEST(QQPlotFunction, PlottingPositionsAndQuantiles) {
    // The values sort to 1 to 5, each shown beside its position k. The probability is (k - 0.5) /
    // n, and Q is its standard normal quantile, symmetric around 0 at the median.
    const cell_rows rows = cells(QQ_plot(table({{"v"}, {5.0}, {1.0}, {4.0}, {2.0}, {3.0}})));
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0], (std::vector<CellValue>{"#", "Prob level", "Q", "v"}));
    // Standard normal quantiles of 0.1 and 0.3 (R: qnorm(c(0.1, 0.3))).
    const double q[] = {-1.2815515655446004, -0.5244005127080407, 0.0, 0.5244005127080407, 1.2815515655446004};
    for (std::size_t k = 1; k <= 5; ++k) {
        EXPECT_EQ(rows[k][0], CellValue(static_cast<double>(k)));
        EXPECT_DOUBLE_EQ(rows[k][1].NumericValue(), (k - 0.5) / 5);
        EXPECT_NEAR(rows[k][2].NumericValue(), q[k - 1], 1e-9);
        EXPECT_EQ(rows[k][3], CellValue(static_cast<double>(k)));
    }
    // A header with no values gives the header row alone. A single value sits at probability 0.5,
    // whose quantile is 0.
    EXPECT_EQ(cells(QQ_plot(table({{"v"}}))).size(), 1u);
    EXPECT_NEAR(cells(QQ_plot(table({{"v"}, {7.0}})))[1][2].NumericValue(), 0.0, 1e-12);
}
