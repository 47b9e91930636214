// arima_forecast and sarima_forecast called with cell tables: layouts, agreement between the
// two, check order and messages.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "tests/addin/range_builder.h"
#include "timeseries/arima/arima_functions.h"

using namespace velquor;

namespace {

// Drives arima_forecast and sarima_forecast through worksheet-style CellMatrix arguments and
// checks the returned table cell by cell. Each table stacks a title, an order block, a "Time
// Series Forecast" heading, a header row, one row per observation, one row per forecast step, and
// then an empty trailing row. sarima_forecast adds a Seasonal Period row, so its later rows sit
// one lower. left_out, a 1x1 empty matrix, marks an omitted argument. failure_of captures the
// message a failing call reports, which lets the tests fix which input is checked first.
const CellMatrix left_out(1, 1);
// Wraps one cell value as a 1x1 matrix, the form every scalar argument takes.
CellMatrix one(const CellValue& v) { return CellMatrix(v); }
// Returns a copy of left_out so the brace lists in MessagesInCheckOrder can pass omitted arguments
// by value.
CellMatrix L() { return left_out; }

// Builds a one-column input with a padded header string in row 0 and the values below it; the
// forecast table shows that header trimmed, as "sales".
CellMatrix series(std::initializer_list<double> values) {
    CellMatrix x(values.size() + 1, 1);
    x(0, 0) = "  sales ";
    std::size_t r = 1;
    for (double v : values) x(r++, 0) = v;
    return x;
}

TEST(ArimaForecast, RandomWalkLayout) {
    // A random walk: d = 1, sigma 2 and two forecast steps. The mean of 50 leaves each fitted
    // value at the previous observation, as the checks below show.
    const CellMatrix t = arima_forecast(series({3, 5, 4}), one(2.0), one(50.0), left_out, one(1.0), left_out, one(2.0));
    // 16 rows: the 3 observations, the 2 forecasts and 11 fixed rows, namely the title, the order
    // block, the headings, the header row and the empty trailing row.
    ASSERT_EQ(t.RowsInStructure(), 3u + 2u + 11u);
    ASSERT_EQ(t.ColumnsInStructure(), 7u);
    EXPECT_EQ(t(0, 0).StringValue(), "ARIMA(0, 1, 0) Model Forecast");
    EXPECT_EQ(t(2, 0).StringValue(), "ARIMA(p, d, q)");
    EXPECT_EQ(t(2, 1).StringValue(), "Order");
    // The order block lists p, d and q in rows 3 to 5, so d sits in row 4.
    EXPECT_EQ(t(4, 0).StringValue(), "d");
    EXPECT_EQ(t(4, 1).NumericValue(), 1.0);
    EXPECT_EQ(t(7, 0).StringValue(), "Time Series Forecast");
    EXPECT_EQ(t(9, 1).StringValue(), "sales");
    EXPECT_EQ(t(9, 6).StringValue(), "Upper Limit");
    // The first observation has no fitted value; then each is the previous value.
    EXPECT_TRUE(t(10, 3).IsEmpty());
    // Column 2 holds the residual. It is 0 where there is no fitted value and otherwise observed
    // minus fitted, so row 12 gives 4 - 5 = -1.
    EXPECT_EQ(t(10, 2).NumericValue(), 0.0);
    EXPECT_EQ(t(11, 3).NumericValue(), 3.0);
    EXPECT_EQ(t(12, 3).NumericValue(), 5.0);
    EXPECT_EQ(t(12, 2).NumericValue(), -1.0);
    // Forecast rows 13 and 14 hold the step number, no observation and residual 0. The point
    // forecast is the last value, 4, and the standard error is sigma times the square root of the
    // step: 2, then about 2.83.
    for (std::size_t h = 0; h < 2; ++h) {
        const std::size_t r = 13 + h;
        EXPECT_EQ(t(r, 0).NumericValue(), h + 1.0);
        EXPECT_TRUE(t(r, 1).IsEmpty());
        EXPECT_EQ(t(r, 2).NumericValue(), 0.0);
        EXPECT_EQ(t(r, 3).NumericValue(), 4.0);
        EXPECT_NEAR(t(r, 4).NumericValue(), 2.0 * std::sqrt(h + 1.0), 1e-14);
    }
    // Row 15 is the empty trailing row in every column.
    for (std::size_t c = 0; c < 7; ++c) EXPECT_TRUE(t(15, c).IsEmpty());
}

TEST(ArimaForecast, SeasonalWithoutSeasonalTermsAgrees) {
    const CellMatrix x = series({1.0, 2.5, 2.0, 3.5, 3.0, 4.5, 5.0});
    const CellMatrix ar = range_of({{0.3, -0.2}}), ma = one(0.4);
    // ARIMA(2, 1, 1) with mean 0.7 and sigma 1.2. The same call through sarima_forecast, with
    // every seasonal input left out, must give the same numbers.
    const CellMatrix a = arima_forecast(x, one(3.0), one(0.7), ar, one(1.0), ma, one(1.2));
    const CellMatrix s = sarima_forecast(x, one(3.0), one(0.7), ar, one(1.0), ma, left_out, left_out, left_out, left_out,
                                         one(1.2));
    // The extra Seasonal Period row is the only difference in size.
    ASSERT_EQ(s.RowsInStructure(), a.RowsInStructure() + 1);
    EXPECT_EQ(s(0, 0).StringValue(), "SARIMA(2, 1, 1)x(0, 0, 0)_0 Model Forecast");
    EXPECT_EQ(s(2, 2).StringValue(), "Seasonal ARIMA(P, D, Q)");
    EXPECT_EQ(s(6, 2).StringValue(), "Seasonal Period");
    EXPECT_EQ(s(6, 3).NumericValue(), 0.0);
    EXPECT_EQ(s(8, 0).StringValue(), "Time Series Forecast");
    // From the header row (row 9) down, each cell of a matches the cell one row lower in s: empty
    // against empty and number against number.
    for (std::size_t r = 9; r < a.RowsInStructure(); ++r) {
        for (std::size_t c = 0; c < 7; ++c) {
            const CellValue &u = a(r, c), &v = s(r + 1, c);
            ASSERT_EQ(u.IsEmpty(), v.IsEmpty()) << r << " " << c;
            if (u.IsANumber()) {
                EXPECT_EQ(u.NumericValue(), v.NumericValue()) << r << " " << c;
            }
        }
    }
    // p + d = 3: fitted values from the fourth observation.
    EXPECT_TRUE(a(12, 3).IsEmpty());
    EXPECT_TRUE(a(13, 3).IsANumber());
}

TEST(ArimaForecast, SeasonalFittedValuesStartAfterTheFullList) {
    // (1 - B^2): fitted(t) = x(t - 2) from t = 2.
    const CellMatrix t = sarima_forecast(series({4, 6, 5, 9}), one(2.0), left_out, left_out, left_out, left_out, one(2.0),
                                         left_out, one(1.0), left_out, left_out);
    EXPECT_EQ(t(0, 0).StringValue(), "SARIMA(0, 0, 0)x(0, 1, 0)_2 Model Forecast");
    // With four observations the data rows are 11 to 14. The second observation still has no
    // fitted value; from the third on, each fitted value is the observation two rows earlier, 4
    // and then 6.
    EXPECT_TRUE(t(12, 3).IsEmpty());
    EXPECT_EQ(t(13, 3).NumericValue(), 4.0);
    EXPECT_EQ(t(14, 3).NumericValue(), 6.0);
    // Forecast rows 15 and 16 repeat the last season: x(2) = 5 and x(3) = 9.
    EXPECT_EQ(t(15, 3).NumericValue(), 5.0);
    EXPECT_EQ(t(16, 3).NumericValue(), 9.0);
    // A seasonal MA term whose lag lies past every observation and forecast changes nothing.
    const CellMatrix far = sarima_forecast(series({4, 6, 5, 9}), one(2.0), left_out, left_out, left_out, left_out,
                                           one(2000000000.0), left_out, left_out, one(0.9), left_out);
    EXPECT_EQ(far(0, 0).StringValue(), "SARIMA(0, 0, 0)x(0, 0, 1)_2000000000 Model Forecast");
    // Forecast row 15 has forecast 0 and standard error 1, the same as with no MA term and sigma
    // left out.
    EXPECT_EQ(far(15, 3).NumericValue(), 0.0);
    EXPECT_EQ(far(15, 4).NumericValue(), 1.0);
}

TEST(ArimaForecast, SeriesOfExactlyTheModelLength) {
    // Two observations with p + d = 2 (AR 0.5, d = 1). Neither gets a fitted value, and the single
    // forecast is 4 + 0.5 * (4 - 2) = 5 with standard error 1.
    const CellMatrix t = arima_forecast(series({2, 4}), one(1.0), left_out, one(0.5), one(1.0), left_out, left_out);
    EXPECT_TRUE(t(10, 3).IsEmpty());
    EXPECT_TRUE(t(11, 3).IsEmpty());
    EXPECT_EQ(t(11, 2).NumericValue(), 0.0);
    EXPECT_EQ(t(12, 3).NumericValue(), 4.0 + 0.5 * 2.0);
    EXPECT_EQ(t(12, 4).NumericValue(), 1.0);
    // One observation is fewer than p + d = 2. Three observations with s = 4 and D = 1 fail with
    // the same message.
    EXPECT_EQ(failure_of([] { arima_forecast(series({2}), one(1.0), left_out, one(0.5), one(1.0), left_out, left_out); }),
              "The number of data input is less than p+d in ARIMA model");
    EXPECT_EQ(failure_of([] {
                  sarima_forecast(series({2, 3, 4}), one(1.0), left_out, left_out, left_out, left_out, one(4.0), left_out,
                                  one(1.0), left_out, left_out);
              }),
              "The number of data input is less than p+d in ARIMA model");
    // A difference order far beyond the series fails at once, before any list is built.
    EXPECT_EQ(failure_of([] {
                  // Each order is the largest 32-bit signed integer, so the products of period and
                  // seasonal orders cannot fit in 32 bits. The length message still comes out.
                  sarima_forecast(series({2, 3}), one(1.0), left_out, left_out, one(2147483647.0), left_out,
                                  one(2147483647.0), one(0.5), one(2147483647.0), left_out, left_out);
              }),
              "The number of data input is less than p+d in ARIMA model");
}

TEST(ArimaForecast, MessagesInCheckOrder) {
    const CellMatrix x = series({1, 2, 3});
    const CellMatrix square = range_of({{1.0, 2.0}, {3.0, 4.0}});
    const std::string nf = "Input numForecast must be a positive integer";
    // A and S copy their arguments into closures, so each Case keeps a self-contained call. S
    // fixes x, one forecast step and a left-out mean.
    auto A = [&](CellMatrix xs, CellMatrix n, CellMatrix mean, CellMatrix ar, CellMatrix d, CellMatrix ma, CellMatrix sd) {
        return [=] { arima_forecast(xs, n, mean, ar, d, ma, sd); };
    };
    auto S = [&](CellMatrix ar, CellMatrix d, CellMatrix ma, CellMatrix s, CellMatrix sar, CellMatrix sd_, CellMatrix sma,
                 CellMatrix sigma) {
        return [=] { sarima_forecast(x, one(1.0), left_out, ar, d, ma, s, sar, sd_, sma, sigma); };
    };
    struct Case {
        std::function<void()> call;
        std::string message;
    };
    // Most cases pass two bad inputs, and the expected message names the one read first. For
    // arima_forecast the order is x, numForecast, mean, AR, d, MA, sigma, then the table size. A
    // left-out numForecast fails, and zero or negative counts give the same message with a
    // trailing r.
    const Case cases[] = {
        {A(range_of({{"x"}}), one(1.0), L(), L(), L(), L(), L()), "There is no input data for x"},
        {A(range_of({{"x", "y"}, {1.0, 2.0}}), one(1.0), L(), L(), L(), L(), L()), "Input data for x must be in one column"},
        {A(range_of({{1.0}, {2.0}}), one(1.0), L(), L(), L(), L(), L()), "Header for variable name of x must be a string"},
        {A(range_of({{"x"}, {"a"}}), one(1.0), L(), L(), L(), L(), L()), "non number cell asked to be a number"},
        {A(x, L(), L(), L(), L(), L(), L()), nf},
        {A(x, one("two"), L(), L(), L(), L(), L()), nf},
        {A(x, one(0.0), L(), L(), L(), L(), L()), nf + "r"},
        {A(x, one(-2.0), L(), L(), L(), L(), L()), nf + "r"},
        {A(x, one(1.0), one("m"), one("a"), L(), L(), L()), "Input mean must be a number"},
        {A(x, one(1.0), L(), square, one(-1.0), L(), L()), "Input AR must be numbers"},
        {A(x, one(1.0), L(), L(), one(-1.0), one("b"), L()), "Input d must be a non-negative integer"},
        {A(x, one(1.0), L(), L(), L(), one("b"), one(-1.0)), "Input MA must be numbers"},
        {A(x, one(1.0), L(), L(), L(), L(), one(-1.0)), "Input sigma must be a non-negative number"},
        {A(x, one(2147483647.0), L(), L(), L(), L(), L()), "The result table is too large"},
        // sarima_forecast reads ma before d and seasonalMA before seasonalD.
        {S(L(), one(-1.0), one("b"), L(), L(), L(), L(), L()), "Input MA must be numbers"},
        {S(L(), one(-1.0), L(), one(-1.0), L(), L(), L(), L()), "Input d must be a non-negative integer"},
        {S(L(), L(), L(), one(-4.0), square, L(), L(), L()), "Input seasonalPeriod must be a non-negative integer"},
        {S(L(), L(), L(), L(), square, L(), L(), L()), "Input seasonalAR must be numbers"},
        {S(L(), L(), L(), L(), L(), one(-1.0), one("c"), L()), "Input seasonalMA must be numbers"},
        {S(L(), L(), L(), L(), L(), one(-1.0), L(), one(-1.0)), "Input seasonalD must be a non-negative integer"},
        {S(L(), L(), L(), L(), L(), L(), L(), one("s")), "Input sigma must be a non-negative number"},
        {S(L(), L(), L(), L(), L(), L(), L(), one(-1.0)), "Input sd must be a non-negative number"},
    };
    // The comparison is exact, so the full wording of each message is pinned.
    for (const Case& c : cases) EXPECT_EQ(failure_of(c.call), c.message);
    // sarima_forecast also refuses 2147483647 forecast steps as too large a table.
    EXPECT_EQ(failure_of([&] {
                  sarima_forecast(x, one(2147483647.0), left_out, left_out, left_out, left_out, left_out, left_out,
                                  left_out, left_out, left_out);
              }),
              "The result table is too large");
}

TEST(ArimaForecast, SigmaZeroAndTruncatedCount) {
    // numForecast 2.7 is cut to 2 steps. Sigma 0 gives standard error 0, with both limits equal to
    // the forecast.
    const CellMatrix t = arima_forecast(series({1, 2}), one(2.7), left_out, left_out, left_out, one(0.5), one(0.0));
    ASSERT_EQ(t.RowsInStructure(), 2u + 2u + 11u);
    for (std::size_t r = 12; r < 14; ++r) {
        EXPECT_EQ(t(r, 4).NumericValue(), 0.0);
        EXPECT_EQ(t(r, 5).NumericValue(), t(r, 3).NumericValue());
        EXPECT_EQ(t(r, 6).NumericValue(), t(r, 3).NumericValue());
    }
    // For sarima_forecast with sigma 0, the single forecast in row 13 has standard error 0.
    const CellMatrix s = sarima_forecast(series({1, 2}), one(1.0), left_out, left_out, left_out, left_out, left_out,
                                         left_out, left_out, left_out, one(0.0));
    EXPECT_EQ(s(13, 4).NumericValue(), 0.0);
}

}  // namespace
