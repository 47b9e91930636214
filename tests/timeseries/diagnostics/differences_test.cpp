// ts_diff and ts_sma: headers, lag lowering, repeated passes and messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "series_fixtures.h"
#include "tests/addin/range_builder.h"
#include "timeseries/diagnostics/diagnostics_functions.h"
#include "timeseries/diagnostics/moving_average.h"

using namespace velquor;

namespace {

// Checks a one-column table: the header in row 0, then each value compared exactly, not within a
// tolerance. The ASSERTs return from this helper on a wrong shape, so the loop never indexes past
// the table.
void expect_column(const CellMatrix& t, const std::string& header, const std::vector<double>& values) {
    ASSERT_EQ(t.ColumnsInStructure(), 1u) << header;
    ASSERT_EQ(t.RowsInStructure(), values.size() + 1) << header;
    EXPECT_EQ(t(0, 0).StringValue(), header);
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(t(i + 1, 0).NumericValue(), values[i]) << header << i;
}

// On the squares 1, 4, 9, 16, 25 the first differences are 3, 5, 7, 9, the second 2, 2, 2 and the
// third 0, 0. Lag 2 pairs values two apart (9 - 1 = 8, 16 - 4 = 12, 25 - 9 = 16). The header shows
// the lag after truncation and lowering: 1.7 becomes 1, and 9 becomes 4, which is n - 1 for five
// values.
TEST(Differences, LagsOrdersAndLowering) {
    const CellMatrix squares = series({1, 4, 9, 16, 25});
    struct {
        CellMatrix lag, order;
        const char* header;
        std::vector<double> values;
    } cases[] = {
        {left_out, left_out, "diff(1,1)", {3, 5, 7, 9}},
        {left_out, one(2.0), "diff(1,2)", {2, 2, 2}},
        {one(2.0), left_out, "diff(2,1)", {8, 12, 16}},
        {one(1.7), one(3.0), "diff(1,3)", {0, 0}},
        {one(9.0), left_out, "diff(4,1)", {24}},
        {one(4.0), one(2.0), "diff(4,2)", {}},
        // However large the order, nothing is left and nothing wraps.
        {one(1.0), one(2147483647.0), "diff(1,2147483647)", {}},
    };
    // Every case runs on the same squares. Only the lag and order cells vary, left out meaning the
    // default of 1.
    for (const auto& c : cases) expect_column(ts_diff(squares, c.lag, c.order), c.header, c.values);
    // One value: the lag becomes 0 and every pass leaves 0.
    expect_column(ts_diff(series({7}), left_out, left_out), "diff(0,1)", {0});
    // Even a huge order keeps the single row. With lag 0 each pass computes x - x and so never
    // shortens the series.
    expect_column(ts_diff(series({7}), one(3.0), one(2147483647.0)), "diff(0,2147483647)", {0});
}

TEST(MovingAverage, WindowsAndLimits) {
    const CellMatrix x = series({1, 2, 3, 4, 5});
    expect_column(ts_sma(x, one(2.0)), "Average(2)", {1.5, 2.5, 3.5, 4.5});
    expect_column(ts_sma(x, one(5.9)), "Average(5)", {3});
    expect_column(ts_sma(x, one(1.0)), "Average(1)", {1, 2, 3, 4, 5});
    // Each window is summed afresh: a huge value leaves no rounding behind in later windows.
    const std::vector<double> a = simple_moving_average({1e17, 1, 1, 1}, 2);
    ASSERT_EQ(a.size(), 3u);
    // The second window is {1, 1}, so it must come out exactly 1. A running sum that added 1 to
    // 1e17 and later took 1e17 away would have lost that 1.
    EXPECT_EQ(a[1], 1.0);
    EXPECT_EQ(a[2], 1.0);
}

// The cases also fix the order of the checks. With lag 0 and order 0 the lag message wins, so lag
// is checked before order. Text such as "1" is refused rather than converted. An order below the
// int range is refused too.
TEST(Differences, Messages) {
    const CellMatrix x = series({1, 2, 3});
    // The third cell after the header is not a number, so reading the data fails.
    const CellMatrix gap = range_of({{"x"}, {1.0}, {E}});
    struct {
        CellMatrix x, lag, order;
        std::string message;
    } diff_cases[] = {
        {range_of({{"x"}}), left_out, left_out, "there is no input data for x"},
        {range_of({{"x", "y"}, {1.0, 2.0}}), left_out, left_out, "Input data for x must be in one column"},
        {range_of({{2.0}, {1.0}}), left_out, left_out, "Header for variable name x must be a string"},
        {gap, left_out, left_out, "non number cell asked to be a number"},
        {x, one(0.0), one(0.0), "Input lag must be a positive integer"},
        {x, one("1"), left_out, "Input lag must be a positive integer"},
        {x, one(1.0), one(0.0), "Input order must be a positive integer"},
        {x, one(1.0), one(-2147483649.0), "Input order must be a positive integer"},
    };
    for (const auto& c : diff_cases) EXPECT_EQ(failure_of([&] { ts_diff(c.x, c.lag, c.order); }), c.message);
    // For ts_sma a left-out n is refused, so there is no default window. A window of 4 over 3
    // values passes the integer check but gets its own message.
    struct {
        CellMatrix x, n;
        std::string message;
    } sma_cases[] = {
        {range_of({{"x"}}), one(1.0), "there is no input data for x"},
        {gap, one(1.0), "non number cell asked to be a number"},
        {x, left_out, "Input n must be a positive integer"},
        {x, one(0.0), "Input n must be a positive integer"},
        {x, one("2"), "Input n must be a positive integer"},
        {x, one(4.0), "Number of data points in a series is less than the number of data points for average"},
    };
    for (const auto& c : sma_cases) EXPECT_EQ(failure_of([&] { ts_sma(c.x, c.n); }), c.message);
}

}  // namespace
