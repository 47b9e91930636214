// means, univariate and percentiles against figures worked by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "cell_tables.h"
#include "stats/percentiles.h"
#include "stats/stats_functions.h"
#include "stats/univariate_stats.h"
#include "tests/data/temp_folder.h"

using namespace velquor;

class MeansFunctions : public TempFolder {};

// A text cell counts as missing like a blank, so a has Nmiss 5 from "x" and four blanks. c holds
// only text and blanks and reports 0 for every statistic. b is 2, 4, 4, 4, 5, 5, 7, 9: sum 40,
// mean 5, population variance 4, sample variance 32 / 7.
TEST_F(MeansFunctions, MeansCountsMissingAndUsesDivisorNMinusOne) {
    const CellMatrix data = table({{"a", "b", "c"},
                                   {1.0, 2.0, "t"},
                                   {2.0, 4.0, blank},
                                   {3.0, 4.0, blank},
                                   {"x", 4.0, blank},
                                   {blank, 5.0, blank},
                                   {blank, 5.0, blank},
                                   {blank, 7.0, blank},
                                   {blank, 9.0, blank}});
    // Stdev is sqrt(n / (n - 1)) times the population figure: equal up to the last place.
    expect_cells_near(cells(means(data)), {{"Variable", "Nmiss", "Freq", "Sum", "Avg", "Stdev", "Min", "Max"},
                                 {"a", 5.0, 3.0, 6.0, 2.0, 1.0, 1.0, 3.0},
                                 {"b", 0.0, 8.0, 40.0, 5.0, std::sqrt(32.0 / 7.0), 2.0, 9.0},
                                 {"c", 8.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}});
    // A header with no data rows is rejected, and so is a numeric header.
    EXPECT_EQ(thrown_text([] { means(table({{"a"}})); }), "Input data table is empty");
    EXPECT_EQ(thrown_text([] { means(table({{1.0}, {2.0}})); }), "Headers for variable names must be strings");
    // Only the named column a is summarized; b, with its text cell, is not in the report.
    const std::string file = write("d.csv", "a,b\n1,x\n3,2\n");
    expect_cells_near(cells(means_from_file(file, one("a"), left_out)),
                      {{"Variable", "Nmiss", "Freq", "Sum", "Avg", "Stdev", "Min", "Max"},
                       {"a", 0.0, 2.0, 4.0, 2.0, std::sqrt(2.0), 1.0, 3.0}});
}

// Each row of 30 starts with the matching entry of the second argument, then count, sum, mean,
// sample standard deviation, minimum and maximum. Columns 7 to 19 are order statistics at
// zero-based position truncate(p * n). Columns 20 to 24 hold the five smallest values and 25 to 29
// the five largest, both ascending. With three values, the largest fills out the first list at its
// end, and the smallest fills out the second at its front.
TEST(UnivariateStats, OrderStatisticsAtTruncatedPositions) {
    std::vector<double> one_to_ten, one_to_200;
    // Values go in descending so that the order statistics depend on sorting.
    for (int i = 1; i <= 10; ++i) one_to_ten.push_back(11 - i);
    for (int i = 1; i <= 200; ++i) one_to_200.push_back(i);
    row_matrix stats;
    univariate_stats({one_to_ten, {5, 1, 3}, {7.25}, {}, one_to_200}, {0, 1, 2, 4, 0}, stats);
    ASSERT_EQ(stats.size(), 5u);
    const std::vector<double> ten{0, 10, 55, 5.5, std::sqrt(82.5 / 9), 1, 10, 1, 1, 1, 1, 2, 3, 6, 8, 10, 10, 10, 10,
                                  10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (std::size_t c = 0; c < 30; ++c) EXPECT_NEAR(stats[0][c], ten[c], 1e-15 * 10) << "column " << c;
    const std::vector<double> three{1, 3, 9, 3, 2, 1, 5, 1, 1, 1, 1, 1, 1, 3, 5, 5, 5, 5, 5, 5, 1, 3, 5, 5, 5, 1, 1, 1, 3, 5};
    expect_cells_near(as_cells(stats[1]), as_cells(three));
    EXPECT_EQ(stats[2], (std::vector<double>{2, 1, 7.25, 7.25, 0, 7.25, 7.25, 7.25, 7.25, 7.25, 7.25, 7.25, 7.25, 7.25,
                                             7.25, 7.25, 7.25, 7.25, 7.25, 7.25, 7.25, 7.25, 7.25, 7.25, 7.25, 7.25,
                                             7.25, 7.25, 7.25, 7.25}));
    // An empty column keeps its tag in column 0 and gives 0 everywhere else.
    std::vector<double> empty(30, 0.0);
    empty[0] = 4;
    EXPECT_EQ(stats[3], empty);
    EXPECT_EQ(stats[4][8], 3.0);     // 1%: position 2
    EXPECT_EQ(stats[4][18], 199.0);  // 99%: position 198
}

// There are 1001 values. The mean must be within 2e-6 and the spread within 1e-7. The median must
// be exact, since sorted position 500 falls on the single 1e8 + 0.2 after 500 copies of 1e8 + 0.1.
TEST(UnivariateStats, LargeMeanNistStyle) {
    // 1e8 + 0.2, then 500 pairs 1e8 + 0.1 and 1e8 + 0.3: the sample standard deviation is
    // sqrt(1000 * 0.01 / 1000) = 0.1 (NIST's NumAcc4 has the same design at 1e7).
    std::vector<double> values{100000000.2};
    for (int i = 0; i < 500; ++i) values.insert(values.end(), {100000000.1, 100000000.3});
    row_matrix stats;
    univariate_stats({values}, {0}, stats);
    EXPECT_NEAR(stats[0][3], 100000000.2, 2e-6);
    EXPECT_NEAR(stats[0][4], 0.1, 1e-7);
    EXPECT_EQ(stats[0][13], 100000000.2);  // 50%: position 500
}

// The position is truncate(p * n), zero-based, clamped to the last value. 0.29 * 100 is just under
// 29 in double, so it truncates to 28 and picks 29. 0.25 * 100 is exactly 25 and picks 26. p = 1
// gives position 100, clamped to index 99.
TEST(Percentiles, TruncatedProductClampedAndGrouped) {
    std::vector<double> hundred;
    for (int i = 1; i <= 100; ++i) hundred.push_back(101 - i);
    row_matrix result;
    percentiles_of({hundred, {3, 1, 2}, {4}}, {0.29, 0.25, 0.0, 1.0}, result);
    EXPECT_EQ(result, (row_matrix{{29, 26, 1, 100}, {1, 1, 1, 3}, {4, 4, 4, 4}}));
}

TEST(Percentiles, ReportHeadersLevelsAndMessages) {
    const CellMatrix x = table({{"x"}, {1.0}, {2.0}, {3.0}, {4.0}});
    // Without a class variable, the single row is labelled "All" under a "Class" header. Column
    // headers write each p as a percent, so 0.025 becomes p2.5.
    EXPECT_EQ(cells(percentiles(x, table({{0.5, 0.025, 1.0}}), left_out)),
              (cell_rows{{"Class", "x_p50", "x_p2.5", "x_p100"}, {"All", 3.0, 1.0, 4.0}}));
    // Numeric class keys sort as numbers, 2 before 10.
    EXPECT_EQ(cells(percentiles(x, one(0.0), table({{"g"}, {10.0}, {2.0}, {10.0}, {2.0}}))),
              (cell_rows{{"g", "x_p0"}, {2.0, 2.0}, {10.0, 1.0}}));
    // A blank class cell turns all keys into texts. The blank group (x = 3) comes first, then "10"
    // before "2" in byte order.
    EXPECT_EQ(cells(percentiles(x, one(1.0), table({{"g"}, {10.0}, {2.0}, {blank}, {2.0}}))),
              (cell_rows{{"g", "x_p100"}, {"", 3.0}, {"10", 1.0}, {"2", 4.0}}));
    const std::string bad = "Input percentiles p must be numbers between 0 and 1 inclusive in one row or one column";
    EXPECT_EQ(thrown_text([&] { percentiles(x, one(1.5), left_out); }), bad);
    EXPECT_EQ(thrown_text([&] { percentiles(x, one(-0.1), left_out); }), bad);
    EXPECT_EQ(thrown_text([&] { percentiles(x, left_out, left_out); }), bad);
    EXPECT_EQ(thrown_text([&] { percentiles(x, one("a"), left_out); }), bad);
    EXPECT_EQ(thrown_text([&] { percentiles(x, one(0.5), table({{"g"}, {1.0}})); }),
              "The sizes of classVar and x must be the same");
    // A non-number x cell surfaces the underlying std::exception text behind a prefix.
    EXPECT_EQ(thrown_text([&] { percentiles(table({{"x"}, {blank}}), one(0.5), left_out); }),
              "std::exception: non number cell asked to be a number");
}
