// The ARIMA family refuses a result larger than Excel's sheet before any work: the forecasters,
// the simulators, the estimators and the ARMA conversions, one row (or column) past the sheet,
// after their own argument checks; one row less still answers.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/addin/range_builder.h"
#include "timeseries/arima/arima_functions.h"

using namespace velquor;

namespace {

const CellMatrix L(1, 1);  // a left-out argument
CellMatrix one(const CellValue& v) { return CellMatrix(v); }

// A header and n values.
CellMatrix series(std::size_t n) {
    CellMatrix x(n + 1, 1);
    x(0, 0) = "y";
    for (std::size_t r = 1; r <= n; ++r) x(r, 0) = static_cast<double>(r % 7);
    return x;
}

std::string beyond_sheet(const std::string& size) {
    return "The result has " + size + ", more than Excel's sheet holds (1048576 rows, 16384 columns)";
}

struct Case {
    std::function<void()> call;
    std::string message;
};

// Without the early refusal each of these would run for minutes or hours, or allocate
// gigabytes, before its result could be refused.
TEST(ArimaResultSize, ForecastersAndSimulatorsRefuseBeyondTheSheet) {
    const CellMatrix x = series(3);
    const Case cases[] = {
        // 3 observations + numForecast + 11 rows of 7 columns.
        {[&] { arima_forecast(x, one(1048563.0), L, L, L, L, L); }, beyond_sheet("1048577 rows and 7 columns")},
        // One row more for sarima_forecast's seasonal order block.
        {[&] { sarima_forecast(x, one(1048562.0), L, L, L, L, L, L, L, L, L); },
         beyond_sheet("1048577 rows and 7 columns")},
        // numPoints + 1 rows of 2 columns.
        {[&] { arima_simulate(one(1048576.0), L, one(0.5), one(1.0), L, L, one(3.0)); },
         beyond_sheet("1048577 rows and 2 columns")},
        {[&] { sarima_simulate(one(1048576.0), L, L, L, L, one(12.0), one(0.3), one(1.0), L, L, one(3.0)); },
         beyond_sheet("1048577 rows and 2 columns")},
        // The argument checks come first: a series shorter than p + d, sigma, the seed.
        {[&] { arima_forecast(series(1), one(2000000.0), L, range_of({{0.5, 0.2}}), L, L, L); },
         "The number of data input is less than p+d in ARIMA model"},
        {[&] { arima_forecast(x, one(2000000.0), L, L, L, L, one(-1.0)); }, "Input sigma must be a non-negative number"},
        {[&] { sarima_simulate(one(2000000.0), L, L, L, L, L, L, L, L, one(-1.0), L); },
         "Input sigma must be a non-negative number"},
        {[&] { sarima_simulate(one(2000000.0), L, L, L, L, L, L, L, L, L, one(-1.0)); },
         "Input seed must be a non-negative integer"},
        // Past a table's 32-bit row count the older message stays.
        {[&] { arima_simulate(one(2147483647.0), L, L, L, L, L, L); }, "The result table is too large"},
    };
    for (const Case& c : cases) EXPECT_EQ(failure_of(c.call), c.message);

    // One row less fits: numPoints points numbered down to the sheet's last row.
    const CellMatrix t = arima_simulate(one(1048575.0), L, one(0.5), L, L, L, one(3.0));
    ASSERT_EQ(t.RowsInStructure(), 1048576u);
    EXPECT_EQ(t(1048575, 0).NumericValue(), 1048575.0);
}

// The estimators' reports: 6 (arima) or 8 (sarima) order rows, 13 more, the K parameters, the
// n observations and the forecasts; with the details 7 more and one per generation, and K + 2
// columns when that is more than 7.
TEST(ArimaResultSize, EstimatorsRefuseBeforeTheSearch) {
    const CellMatrix x = series(5);
    const CellMatrix yes = one(true);
    const Case cases[] = {
        // p = 1 with a mean: K = 2, 6 + 13 + 2 + 5 + 1048551 rows.
        {[&] { arima(x, L, one(1.0), L, L, one(1048551.0), L, L, L, L); }, beyond_sheet("1048577 rows and 7 columns")},
        {[&] { arima(x, L, one(1.0), L, L, L, L, one(1048544.0), L, yes); },
         beyond_sheet("1048577 rows and 7 columns")},
        {[&] { sarima(x, L, one(1.0), L, L, L, L, L, L, one(1048549.0), L, L, L, L); },
         beyond_sheet("1048577 rows and 7 columns")},
        // The argument checks come first.
        {[&] { arima(x, L, one(1.0), L, L, one(1048551.0), L, one(0.0), L, L); },
         "Input maxNumGenerations must be a positive integer"},
        {[&] { sarima(x, L, one(1.0), L, L, L, L, L, L, one(1048549.0), L, L, L, one("maybe")); },
         "Input showDetails must be either TRUE or FALSE"},
    };
    for (const Case& c : cases) EXPECT_EQ(failure_of(c.call), c.message);

    // 16383 AR terms with a mean over 32768 observations: 16384 parameters, listed in 16386
    // columns by the details; 19 + 16384 + 32768 + 7 + 200 rows.
    EXPECT_EQ(failure_of([&] { arima(series(32768), L, one(16383.0), L, L, L, L, L, L, yes); }),
              beyond_sheet("49378 rows and 16386 columns"));
}

TEST(ArimaResultSize, ArmaConversionsRefuseBeyondTheSheet) {
    CellMatrix long_ar(1048575, 1);
    for (std::size_t r = 0; r < 1048575; ++r) long_ar(r, 0) = 0.0;
    const Case cases[] = {
        // maxLag + 1 rows.
        {[&] { arma_to_ma(one(0.5), L, one(1048576.0)); }, beyond_sheet("1048577 rows and 2 columns")},
        {[&] { arma_to_ar(L, one(0.4), one(1048576.0)); }, beyond_sheet("1048577 rows and 2 columns")},
        // max(p, maxLag) + 2 rows: from maxLag, or from the length of ar.
        {[&] { acf_of_arma(one(0.5), L, L, one(1048575.0)); }, beyond_sheet("1048577 rows and 2 columns")},
        {[&] { acf_of_arma(long_ar, L, L, L); }, beyond_sheet("1048577 rows and 2 columns")},
        {[&] { acf_of_arma(L, L, one(-1.0), one(1048575.0)); }, "Input sigma must be a positive number"},
    };
    for (const Case& c : cases) EXPECT_EQ(failure_of(c.call), c.message);

    const CellMatrix weights = arma_to_ma(one(0.5), L, one(1048575.0));
    ASSERT_EQ(weights.RowsInStructure(), 1048576u);
    EXPECT_EQ(weights(1048575, 0).NumericValue(), 1048575.0);
    const CellMatrix acf = acf_of_arma(one(0.5), L, L, one(1048574.0));
    ASSERT_EQ(acf.RowsInStructure(), 1048576u);
    EXPECT_EQ(acf(1048575, 0).NumericValue(), 1048574.0);
}

}  // namespace
