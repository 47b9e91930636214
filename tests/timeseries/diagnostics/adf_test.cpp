// ADF_test and mackinnon_criticalValue: critical values by the response surface, the regression
// against a reference package, the layout, the sizes at the limits and the messages.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "series_fixtures.h"
#include "tests/addin/range_builder.h"
#include "timeseries/diagnostics/dickey_fuller.h"
#include "timeseries/diagnostics/diagnostics_functions.h"

using namespace velquor;

namespace {

TEST(MacKinnon, CriticalValuesAtOneHundred) {
    // beta_inf + beta_1 / 100 + beta_2 / 100^2 + beta_3 / 100^3 by hand.
    struct {
        const char* terms;
        double values[3];
    } cases[] = {
        {"c", {-3.497501033, -2.89090644, -2.5824349}},
        {"ct", {-4.052277955, -3.455342974, -3.15332088}},
        {"nc", {-2.5884607, -1.943991277, -1.614410036}},
        {"ctt", {-4.490927947, -3.892814284, -3.590448859}},
    };
    for (const auto& c : cases) {
        const std::vector<double> v = mackinnon_criticalValue(1, c.terms, 100);
        ASSERT_EQ(v.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(v[i], c.values[i], 1e-9) << c.terms << i;
    }
    // "nc" has one block whatever N is.
    EXPECT_EQ(mackinnon_criticalValue(7, "nc", 100), mackinnon_criticalValue(1, "nc", 100));
    EXPECT_EQ(failure_of([] { mackinnon_criticalValue(13, "c", 100); }),
              "N can not be large than 12 in mackinnon_criticalValue()");
    EXPECT_EQ(failure_of([] { mackinnon_criticalValue(1, "CT", 100); }), "timeTermsCT is not valid");
    EXPECT_EQ(failure_of([] { mackinnon_criticalValue(2, "ct", 100); }),
              "Critical values for N other than 1 are not available in mackinnon_criticalValue()");
}

// statsmodels: OLS of the same design for the estimate and its standard error, adfuller with
// maxlag 2 and autolag off for the statistic.
TEST(AdfTest, RandomWalkAgreesWithReference) {
    const std::vector<double> walk = ar1_series(5, 100, 1.0);
    ASSERT_DOUBLE_EQ(walk[99], -3.217123218172071);
    struct {
        const char* terms;
        double estimate, se, stat;
        double cv[3];
    } cases[] = {
        {"c", -0.03810241353648739, 0.020816674872190306, -1.8303794323746527, {-3.497501033, -2.89090644, -2.5824349}},
        {"ct", -0.07554685329426472, 0.05365206515998915, -1.4080884504442661, {-4.052277955, -3.455342974, -3.15332088}},
    };
    for (const auto& c : cases) {
        const CellMatrix t = ADF_test(column_of(walk, " walk "), one(2.0), one(c.terms));
        ASSERT_EQ(t.RowsInStructure(), 5u);
        ASSERT_EQ(t.ColumnsInStructure(), 7u);
        EXPECT_EQ(t(0, 0).StringValue(), "Augmented Dickey-Fuller Test");
        for (std::size_t col = 0; col < 7; ++col) EXPECT_TRUE(t(1, col).IsEmpty());
        const char* const headings[] = {"walk", "Estimate", "S.E.", "Stat", "C.V.(1%)", "C.V.(5%)", "C.V.(10%)"};
        for (std::size_t col = 0; col < 7; ++col) EXPECT_EQ(t(2, col).StringValue(), headings[col]);
        EXPECT_EQ(t(3, 0).StringValue(), c.terms);
        EXPECT_NEAR(t(3, 1).NumericValue(), c.estimate, 1e-12);
        EXPECT_NEAR(t(3, 2).NumericValue(), c.se, 1e-12);
        EXPECT_NEAR(t(3, 3).NumericValue(), c.stat, 1e-10);
        EXPECT_EQ(t(4, 0).StringValue(), "Unit-root?");
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(t(3, 4 + i).NumericValue(), c.cv[i], 1e-9);
            EXPECT_EQ(t(4, 4 + i).StringValue(), "Yes");
        }
        for (std::size_t col = 1; col < 4; ++col) EXPECT_TRUE(t(4, col).IsEmpty());
    }
    // The critical values use T = n whatever maxLag is; the regression does change.
    const CellMatrix a = ADF_test(column_of(walk), one(0.0), left_out), b = ADF_test(column_of(walk), one(5.0), left_out);
    EXPECT_EQ(a(3, 0).StringValue(), "ct");
    EXPECT_NE(a(3, 1).NumericValue(), b(3, 1).NumericValue());
    for (std::size_t col = 4; col < 7; ++col) EXPECT_EQ(a(3, col).NumericValue(), b(3, col).NumericValue());
}

TEST(AdfTest, StationarySeriesRejectsTheUnitRoot) {
    const CellMatrix t = ADF_test(column_of(ar1_series(5, 200, 0.1)), one(1.0), one("C"));
    EXPECT_EQ(t(3, 0).StringValue(), "c");
    EXPECT_LT(t(3, 3).NumericValue(), t(3, 4).NumericValue());
    for (std::size_t col = 4; col < 7; ++col) EXPECT_EQ(t(4, col).StringValue(), "No");
}

TEST(AdfTest, RegressionSizesAtTheLimits) {
    // maxLag 0 with "nc": the plain Dickey-Fuller slope through the origin, by hand.
    const std::vector<double> x = {1, 3, 2, 5, 4};
    double sxy = 0, sxx = 0;
    for (std::size_t t = 1; t < x.size(); ++t) sxy += x[t - 1] * (x[t] - x[t - 1]), sxx += x[t - 1] * x[t - 1];
    const adf_estimate df = adf_regression(x, 0, 0);
    EXPECT_NEAR(df.estimate, sxy / sxx, 1e-14);

    // 20 values with the defaults: p = 8, m = k = 11, divisor 1, an exact fit.
    const CellMatrix twenty = column_of(ar1_series(9, 20, 0.5));
    const CellMatrix t = ADF_test(twenty, left_out, left_out);
    EXPECT_TRUE(std::isfinite(t(3, 1).NumericValue()));
    EXPECT_EQ(t(3, 0).StringValue(), "ct");
    // A constant series: estimate and standard error 0, the statistic NaN, every level "Yes".
    const CellMatrix flat = ADF_test(series({2, 2, 2, 2, 2, 2}), one(1.0), one("c"));
    EXPECT_EQ(flat(3, 1).NumericValue(), 0.0);
    EXPECT_EQ(flat(3, 2).NumericValue(), 0.0);
    EXPECT_TRUE(std::isnan(flat(3, 3).NumericValue()));
    for (std::size_t col = 4; col < 7; ++col) EXPECT_EQ(flat(4, col).StringValue(), "Yes");
}

TEST(AdfTest, Messages) {
    const CellMatrix x = column_of(ar1_series(1, 30, 0.5));
    const std::string too_large = "Input maxLag is too large for this number of datapoints";
    const std::string bad_terms = "Input timeTerms must be a string: nc, c, ct, or ctt";
    const std::string bad_lag = "Input maxLag must be a non-negative integer";
    struct {
        CellMatrix x, maxLag, timeTerms;
        std::string message;
    } cases[] = {
        {range_of({{"x"}}), left_out, left_out, "there is no input data x"},
        {range_of({{"x", "y"}, {1.0, 2.0}}), left_out, left_out, "Input data x must be in one column"},
        {range_of({{1.0}, {1.0}}), left_out, left_out, "Header for variable name x must be a string"},
        {range_of({{"x"}, {1.0}, {"b"}}), left_out, left_out, "non number cell asked to be a number"},
        {x, one(-1.0), one("bad"), bad_lag},
        {x, one("2"), left_out, bad_lag},
        {x, one(2.0), one(1.0), bad_terms},
        {x, one(2.0), one(" ct"), bad_terms},
        {x, one(2.0), one("tc"), bad_terms},
        // 10 values with the defaults: p = 6, m = 3 < k = 9.
        {column_of(ar1_series(1, 10, 0.5)), left_out, left_out, too_large},
        // m = 29 - p and k = p + 2 are formed in 64 bits, so the int limit cannot wrap them.
        {x, one(2147483647.0), one("c"), too_large},
        {x, one(14.0), one("ct"), too_large},
        {series({1}), one(0.0), one("nc"), too_large},
    };
    for (const auto& c : cases) EXPECT_EQ(failure_of([&] { ADF_test(c.x, c.maxLag, c.timeTerms); }), c.message);
    // m = k passes: 30 values, p = 13 with "ct" gives 16 rows and 16 columns.
    EXPECT_EQ(ADF_test(x, one(13.0), one("ct")).RowsInStructure(), 5u);
    EXPECT_EQ(ADF_test(x, one(2.7), one("CT"))(3, 0).StringValue(), "ct");
    EXPECT_EQ(ADF_test(x, one(-0.5), one("nc"))(3, 0).StringValue(), "nc");
}

}  // namespace
