// Holt_Winters and Holt_Winters_forecast called with cell tables: the report layout, leading
// empty cells, exclusions, the forced fallback, and both check tables in their order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/addin/range_builder.h"
#include "timeseries/simplex/holt_winters.h"
#include "timeseries/simplex/simplex_functions.h"

using namespace velquor;

namespace {

using Vec = std::vector<double>;
// Stands in every argument slot where the function should fall back to its default; for example,
// Holt_Winters with this in the numForecast slot reports ten forecasts.
const CellMatrix L(1, 1);  // a left-out argument
// Wraps one value as a one-cell table, for scalar arguments such as type, frequency, numForecast,
// excludeList or force.
CellMatrix one(const CellValue& v) { return CellMatrix(v); }

// Builds a one-column table with the header string in row 0 and the given cells below it, so n
// cells give n + 1 rows; a string header is needed to pass the header check.
CellMatrix column(const char* name, std::initializer_list<CellValue> cells) {
    CellMatrix m(cells.size() + 1, 1);
    m(0, 0) = name;
    std::size_t i = 1;
    for (const CellValue& c : cells) m(i++, 0) = c;
    return m;
}

// Rows 0 to 3 hold the title, labels, constants and MSE, and row 4 the column headers. One row
// follows per input cell, leading empty cells included, then one row per forecast.
TEST(HoltWintersForecastFunction, ReportWithLeadingEmptyCellsAndExclusions) {
    // Two leading empty cells, a text and an excluded 0 inside: the engine sees 5, 7, [0], 11, [t], 15.
    const CellMatrix x = column("sales", {E, E, 5.0, 7.0, 0.0, 11.0, "n/a", 15.0});
    // Arguments in order: x, params, initialTrend, initialSeasonalIndices, numForecast,
    // excludeList. Two params choose type 2 (alpha and beta), and excluding 0 masks the cell
    // holding 0.
    const CellMatrix t = Holt_Winters_forecast(x, range_of({{0.5, 0.4}}), L, L, one(2.0), one(0.0));
    // 8 input cells plus 2 forecasts plus 5 header rows; type 2 gives type + 3 = 5 columns
    // (number, input, fitted, level, trend).
    ASSERT_EQ(t.RowsInStructure(), 8u + 2 + 5);
    ASSERT_EQ(t.ColumnsInStructure(), 5u);
    EXPECT_EQ(t(0, 0).StringValue(), "Parameters of Holt_Winters model");
    EXPECT_EQ(t(1, 0).StringValue(), "Alpha");
    EXPECT_EQ(t(1, 1).StringValue(), "Beta");
    EXPECT_EQ(t(2, 0).NumericValue(), 0.5);
    EXPECT_EQ(t(2, 1).NumericValue(), 0.4);
    EXPECT_EQ(t(4, 1).StringValue(), "sales");
    EXPECT_EQ(t(4, 4).StringValue(), "Trend");

    Vec level, trend, seasonal, fitted;
    // The engine's view of the series: the leading empty cells are dropped, and the excluded and
    // text cells are kept as masked placeholders. With no period and 2 forecasts, fitted has 6 + 2
    // entries.
    const double mse = holt_winters_smooth(2, {5, 7, 0, 11, 0, 15}, {true, true, false, true, false, true},
                                           {0, 0.5, 0.4}, {}, 0, {}, 2, level, trend, seasonal, fitted);
    EXPECT_EQ(t(3, 0).StringValue(), "MSE");
    EXPECT_EQ(t(3, 1).NumericValue(), mse);
    // Rows 5 and 6 are the two leading empty cells. Column 0 numbers the input cells from 1, and
    // the other four columns stay empty.
    for (std::size_t i = 1; i <= 2; ++i) {  // leading rows: number and input cell only
        EXPECT_EQ(t(4 + i, 0).NumericValue(), static_cast<double>(i));
        for (std::size_t j = 1; j < 5; ++j) EXPECT_TRUE(t(4 + i, j).IsEmpty());
    }
    // Rows 7 to 12 hold the six values the engine saw, so their numbering continues at 3. Fitted,
    // level and trend come straight from the engine's arrays at the same index.
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(t(7 + k, 0).NumericValue(), k + 3.0);
        EXPECT_EQ(t(7 + k, 2).NumericValue(), fitted[k]);
        EXPECT_EQ(t(7 + k, 3).NumericValue(), level[k]);
        EXPECT_EQ(t(7 + k, 4).NumericValue(), trend[k]);
    }
    EXPECT_EQ(t(7, 2).NumericValue(), 5.0);     // the first valid value is its own fit
    EXPECT_EQ(t(9, 1).NumericValue(), 0.0);     // the excluded cell as typed
    EXPECT_EQ(t(11, 1).StringValue(), "n/a");  // the text cell as typed
    // The forecast rows 13 and 14 are numbered 9 and 10, have no input cell, and take fitted
    // entries 6 and 7.
    for (std::size_t h = 1; h <= 2; ++h) {
        EXPECT_EQ(t(12 + h, 0).NumericValue(), 8.0 + h);
        EXPECT_TRUE(t(12 + h, 1).IsEmpty());
        EXPECT_EQ(t(12 + h, 2).NumericValue(), fitted[5 + h]);
    }
}

// Holt_Winters takes its arguments in this order: x, type, frequency, numForecast, excludeList,
// force.
TEST(HoltWintersFunction, EstimatesAndFallsBackUnderForce) {
    const CellMatrix x = column("x", {12.0, 15.0, 14.0, 18.0, 21.0, 19.0, 24.0, 26.0});
    const CellMatrix t = Holt_Winters(x, one(2.0), L, L, L, L);
    // 8 values plus the default 10 forecasts plus 5 header rows; the last forecast row is row 22
    // and is numbered 8 + 10.
    ASSERT_EQ(t.RowsInStructure(), 8u + 10 + 5);  // ten forecasts by default
    ASSERT_EQ(t.ColumnsInStructure(), 5u);
    EXPECT_EQ(t(0, 0).StringValue(), "Estimated parameters of Holt_Winters model");
    EXPECT_EQ(t(22, 0).NumericValue(), 18.0);
    // The MSE is the minimiser's value at the reported constants.
    bool converged = false;
    // do_Holt_Winters returns the minimised MSE first and then the constants. The report must show
    // exactly these values, with alpha and beta in row 2 and the MSE in row 3.
    const Vec estimate = do_Holt_Winters({12, 15, 14, 18, 21, 19, 24, 26}, std::vector<bool>(8, true), 2, 1, converged);
    EXPECT_EQ(t(3, 1).NumericValue(), estimate[0]);
    EXPECT_EQ(t(2, 0).NumericValue(), estimate[1]);
    EXPECT_EQ(t(2, 1).NumericValue(), estimate[2]);

    // A first season averaging 0 makes every type-3 value NaN: no stable solution; under force
    // the type-2 estimate is reported instead.
    const CellMatrix zero_season = column("y", {1.0, -1.0, 2.0, 4.0, 3.0, 5.0, 4.0, 7.0});
    // Type 3 with frequency 2 and no force fails outright.
    EXPECT_EQ(failure_of([&] { Holt_Winters(zero_season, one(3.0), one(2.0), L, L, L); }),
              "Cannot find a stable solution in Holt_Winters model type 3");
    // With force 1 the report falls back to type 2. Labels stop after Beta and the table keeps
    // five columns, i.e. type 2 + 3.
    const CellMatrix forced = Holt_Winters(zero_season, one(3.0), one(2.0), one(1.0), L, one(1.0));
    ASSERT_EQ(forced.ColumnsInStructure(), 5u);
    EXPECT_EQ(forced(1, 1).StringValue(), "Beta");
    EXPECT_TRUE(forced(1, 2).IsEmpty());
    // The forced MSE equals a direct type-2 estimate on the same series with frequency 2.
    EXPECT_EQ(forced(3, 1).NumericValue(),
              do_Holt_Winters({1, -1, 2, 4, 3, 5, 4, 7}, std::vector<bool>(8, true), 2, 2, converged)[0]);

    // 0, 1e154, 0: every admissible type-2 value overflows (the second fit is 2e154), so its
    // search ends at the step limit; type 1 converges and gives a four-column report.
    const CellMatrix jump = column("z", {0.0, 1e154, 0.0});
    // Type 2 with no forecasts and no force fails.
    EXPECT_EQ(failure_of([&] { Holt_Winters(jump, one(2.0), L, one(0.0), L, L); }),
              "Cannot find a stable solution in Holt_Winters model type 2");
    // Forced, type 2 falls back to type 1: four columns, only Alpha labelled, and Level in column
    // 3 of the header row.
    const CellMatrix to_level = Holt_Winters(jump, one(2.0), L, one(0.0), L, one(1.0));
    ASSERT_EQ(to_level.ColumnsInStructure(), 4u);
    EXPECT_EQ(to_level(1, 0).StringValue(), "Alpha");
    EXPECT_TRUE(to_level(1, 1).IsEmpty());
    EXPECT_EQ(to_level(4, 3).StringValue(), "Level");
}

// Pairs an expected failure message with the six arguments, passed by position.
struct CheckCase {
    const char* text;
    std::vector<CellMatrix> args;
};

// In each case the named check is the first one to fail, so the list fixes the order of the
// checks. For example, a header-only x with force 2 reports force and not missing data, so the
// force check runs first.
TEST(HoltWintersFunction, ChecksInOrder) {
    const CellMatrix x = column("x", {1.0, 2.0, 3.0, 4.0, 5.0});
    const CellMatrix none = column("x", {1.0, E, "a"});
    const CellMatrix header_only = range_of({{"x"}});
    const CheckCase cases[] = {
        {"Input force must be 0 or 1", {header_only, L, L, L, L, one(2.0)}},
        {"Input force must be 0 or 1", {x, L, L, L, L, one("a")}},
        {"There is no input data for x", {header_only, one(9.0), L, L, L, one(0.5)}},
        {"Input data for x must be in one column", {range_of({{"x", "y"}, {1.0, 2.0}}), L, L, L, L, L}},
        {"Header for variable name of x must be a string", {range_of({{1.0}, {2.0}}), L, L, L, L, L}},
        {"Input excludeList must be numbers", {none, L, L, L, one("a"), L}},
        {"The number of valid input x must be more than 1", {none, one(9.0), L, L, L, L}},
        {"The number of valid input x must be more than 1", {x, L, L, L, range_of({{1.0, 2.0, 3.0, 4.0}}), L}},
        {"Input type must be 1, 2, or 3", {x, one(4.0), one(0.0), L, L, L}},
        {"Input frequency must be a positive integer", {x, L, one(0.0), L, L, L}},
        {"Input frequency must be larger than 1 for Holt-Winters model with trend and seasonality",
         {x, one(3.0), L, one("a"), L, L}},
        {"Input x must have more than a complete season for Holt-Winters model with trend and seasonality",
         {column("x", {E, 1.0, 2.0, 3.0, 4.0}), one(3.0), one(4.0), L, L, L}},
        {"Input numForecast must be a non-negative integer", {x, L, L, one("a"), L, L}},
        {"Input numForecast must be a non-negative integerr", {x, L, L, one(-1.0), L, L}},
        {"The result table is too large", {x, L, L, one(2147483647.0), L, L}},
    };
    for (const CheckCase& c : cases) {
        const auto& a = c.args;
        // failure_of captures the message the call fails with, and this compares it to the
        // expected text.
        EXPECT_EQ(failure_of([&] { Holt_Winters(a[0], a[1], a[2], a[3], a[4], a[5]); }), c.text);
    }
}

TEST(HoltWintersForecastFunction, ChecksInOrder) {
    const CellMatrix x = column("x", {1.0, 2.0, 3.0, 4.0});
    const CellMatrix header_only = range_of({{"x"}});
    // Three params choose type 3 (alpha, beta and gamma).
    const CellMatrix three = range_of({{0.5, 0.5, 0.5}});
    const CheckCase cases[] = {
        {"There is no input data for x", {header_only, L, L, L, L, L}},
        {"Input data for x must be in one column", {range_of({{"x", "y"}, {1.0, 2.0}}), L, L, L, L, L}},
        {"Header for variable name of x must be a string", {range_of({{1.0}, {2.0}}), L, L, L, L, L}},
        {"Input excludeList must be numbers", {x, L, L, L, L, range_of({{1.0, "a"}})}},
        {"The number of valid input x must be more than 1", {x, L, L, L, L, range_of({{1.0, 2.0, 3.0}})}},
        {"Input params is missing", {x, L, one("a"), L, L, L}},
        {"Data must be in 1 row or 1 column", {x, range_of({{0.5, 0.5}, {0.5, 0.5}}), L, L, L, L}},
        {"Input params must be numbers", {x, range_of({{0.5, "b"}}), L, L, L, L}},
        {"Number of input params must be 1, 2, or 3", {x, range_of({{0.5, 0.5, 0.5, 0.5}}), L, L, L, L}},
        {"Input initialTrend must be a number", {x, one(0.5), one("a"), L, L, L}},
        {"Input initialSeasonalIndices must be numbers", {x, one(0.5), L, one("a"), L, L}},
        {"Input numForecast must be a non-negative integer", {x, one(0.5), L, L, one("a"), L}},
        {"Input numForecast must be a non-negative integerr", {x, one(0.5), L, L, one(-1.0), L}},
        {"Number of input seasonalIndices must be larger than 1 for Holt_Winters model with trend and seasonality",
         {x, three, L, one(1.0), L, L}},
        {"Input x must have more than a complete season for Holt-Winters model with trend and seasonality",
         {x, three, L, range_of({{1.0, 1.0, 1.0, 1.0}}), L, L}},
        // Forecasts would read factors before the series.
        {"Number of input seasonalIndices must not be larger than the number of data points",
         {x, three, one(0.0), range_of({{1.0, 1.0, 1.0, 1.0, 1.0}}), one(1.0), L}},
        {"The result table is too large", {x, one(0.5), L, L, one(2147483647.0), L}},
    };
    for (const CheckCase& c : cases) {
        const auto& a = c.args;
        EXPECT_EQ(failure_of([&] { Holt_Winters_forecast(a[0], a[1], a[2], a[3], a[4], a[5]); }), c.text);
    }
    // The same series without forecasts runs.
    const CellMatrix t = Holt_Winters_forecast(x, three, one(0.0), range_of({{1.0, 1.0, 1.0, 1.0, 1.0}}), L, L);
    // 4 values plus no forecasts plus 5 header rows. Five given indices for four values are
    // accepted here, because that check applies only when forecasts are asked for.
    EXPECT_EQ(t.RowsInStructure(), 9u);
    // Column 5 exists because type 3 gives 3 + 3 = 6 columns, the last being the seasonal factor.
    EXPECT_EQ(t(4, 5).StringValue(), "Seasonality");
}

// n + numForecast + 5 rows and type + 3 columns: a report larger than the sheet is refused before
// the search and the smoothing (whose forecasts alone would fill gigabytes), after every check of
// the arguments and of the start values the series must give.
TEST(HoltWintersFunctions, RefuseAReportLargerThanTheSheet) {
    // Builds the expected size message for a report that would have the given rows and columns.
    auto beyond_sheet = [](const std::string& size) {
        return "The result has " + size + ", more than Excel's sheet holds (1048576 rows, 16384 columns)";
    };
    const CellMatrix five = column("x", {1.0, 2.0, 3.0, 4.0, 5.0});
    const CellMatrix four = column("x", {1.0, 2.0, 3.0, 4.0});
    const CellMatrix three = range_of({{0.5, 0.5, 0.5}});
    // Two million forecasts overflow the sheet. Cases using this value show that failures about
    // the start values are reported before the size check.
    const CellMatrix many = one(2000000.0);
    struct Case {
        std::string text;
        std::vector<CellMatrix> args;
    };
    // 5 values plus 1048567 forecasts plus 5 header rows make 1048577 rows, one more than the
    // sheet's 1048576. The default type gives 4 columns, and type 3 gives 6.
    const Case fits[] = {
        {beyond_sheet("1048577 rows and 4 columns"), {five, L, L, one(1048567.0), L, L}},
        {beyond_sheet("1048577 rows and 6 columns"), {five, one(3.0), one(2.0), one(1048567.0), L, L}},
        {"Input x has invalid data in the first two complete seasons so that the trend cannot be estimated in "
         "Holt-Winters model with trend and seasonality",
         {column("x", {1.0, E, E, E, 5.0, 6.0}), one(3.0), one(2.0), many, L, L}},
        {"Data is not sufficient to estimate the seasonal indices",
         {column("x", {1.0, E, 3.0, E, 5.0}), one(3.0), one(2.0), many, L, L}},
        {"The result table is too large", {five, L, L, one(2147483647.0), L, L}},
    };
    for (const Case& c : fits) {
        const auto& a = c.args;
        EXPECT_EQ(failure_of([&] { Holt_Winters(a[0], a[1], a[2], a[3], a[4], a[5]); }), c.text);
    }
    // For Holt_Winters_forecast, 4 values plus 1048568 forecasts plus 5 header rows again make
    // 1048577 rows.
    const Case forecasts[] = {
        {beyond_sheet("1048577 rows and 4 columns"), {four, one(0.5), L, L, one(1048568.0), L}},
        {beyond_sheet("1048577 rows and 6 columns"), {four, three, L, range_of({{1.0, 1.0}}), one(1048568.0), L}},
        {"Number of input seasonalIndices must not be larger than the number of data points",
         {four, three, one(0.0), range_of({{1.0, 1.0, 1.0, 1.0, 1.0}}), many, L}},
        {"Input x must have more than a complete season for Holt-Winters model with trend and seasonality",
         {four, three, L, range_of({{1.0, 1.0, 1.0, 1.0}}), many, L}},
    };
    for (const Case& c : forecasts) {
        const auto& a = c.args;
        EXPECT_EQ(failure_of([&] { Holt_Winters_forecast(a[0], a[1], a[2], a[3], a[4], a[5]); }), c.text);
    }
    // One row less fits: the last forecast on the sheet's last row.
    const CellMatrix t = Holt_Winters_forecast(four, one(0.5), L, L, one(1048567.0), L);
    // 4 values plus 1048567 forecasts plus 5 header rows fill exactly 1048576 rows.
    ASSERT_EQ(t.RowsInStructure(), 1048576u);
    // The last row, index 1048575, is numbered 4 + 1048567, which is the count of input cells plus
    // forecasts.
    EXPECT_EQ(t(1048575, 0).NumericValue(), 4.0 + 1048567.0);
}

}  // namespace
