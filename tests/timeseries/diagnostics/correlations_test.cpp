// Sample ACF, PACF and CCF: the kernels against hand-derived values and a reference package,
// and ts_acf, ts_pacf and ts_ccf tables, lag lowering and messages.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "series_fixtures.h"
#include "tests/addin/range_builder.h"
#include "timeseries/diagnostics/diagnostics_functions.h"
#include "timeseries/diagnostics/sample_correlations.h"

using namespace velquor;

namespace {

TEST(SampleCorrelations, WorkedSeriesOneToFive) {
    // m = 3, c = 10, 4, -1, -4, -4.
    const std::vector<double> r = sample_acf({1, 2, 3, 4, 5}, 4);
    const double expected[] = {1, 0.4, -0.1, -0.4, -0.4};
    ASSERT_EQ(r.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k) EXPECT_NEAR(r[k], expected[k], 1e-15) << k;
    const std::vector<double> phi = pacf_from_acf(r);
    ASSERT_EQ(phi.size(), 5u);
    EXPECT_EQ(phi[0], 0.0);
    EXPECT_NEAR(phi[1], 0.4, 1e-15);
    EXPECT_NEAR(phi[2], -0.26 / 0.84, 1e-15);
}

// Lags long enough that the blocked sums run with their tails, against one plain loop per lag:
// every sum is added in the same order, so the values agree exactly.
TEST(SampleCorrelations, BlockedSumsEqualPlainLoops) {
    const std::vector<double> x = ar1_series(21, 61, 0.4), y = ar1_series(22, 61, -0.2);
    double mx = 0, my = 0;
    for (std::size_t i = 0; i < x.size(); ++i) mx += x[i], my += y[i];
    mx /= 61, my /= 61;
    double sxx = 0, syy = 0;
    for (std::size_t i = 0; i < x.size(); ++i) sxx += (x[i] - mx) * (x[i] - mx), syy += (y[i] - my) * (y[i] - my);
    const double denominator = 61.0 * std::sqrt(sxx / 61) * std::sqrt(syy / 61);
    const std::vector<double> r = sample_acf(x, 60);
    const std::vector<double> c = cross_correlations(x, y, -60, 60);
    for (int h = -60; h <= 60; ++h) {
        double sum = 0;
        for (int i = std::max(0, -h); i <= std::min(60, 60 - h); ++i) sum += (x[i] - mx) * (y[i + h] - my);
        EXPECT_EQ(c[h + 60], sum / denominator) << h;
        if (h > 0) {
            double acf_sum = 0;
            for (int t = 0; t + h < 61; ++t) acf_sum += (x[t + h] - mx) * (x[t] - mx);
            EXPECT_EQ(r[h], acf_sum / sxx) << h;
        }
    }
    // A window of lags wholly on one side of 0 is placed as the full range places it.
    const std::vector<double> negative = cross_correlations(x, y, -60, -50), positive = cross_correlations(x, y, 3, 20);
    for (int h = -60; h <= -50; ++h) EXPECT_EQ(negative[h + 60], c[h + 60]);
    for (int h = 3; h <= 20; ++h) EXPECT_EQ(positive[h - 3], c[h + 60]);
}

// Values of the AR(1) series below computed once with statsmodels (acf with fft off, pacf by
// biased Levinson-Durbin, and ccf(x, y)[k] at lag -k, ccf(y, x)[k] at lag k).
TEST(SampleCorrelations, AgreeWithReferencePackage) {
    const std::vector<double> x = ar1_series(7, 200, 0.15);
    ASSERT_DOUBLE_EQ(x[199], 0.15006922702235823);
    const double acf_ref[] = {1.0, 0.24436958680182724, 0.05249402296115329, 0.03558908073497519,
                              -0.07658117950055447, -0.08102722888841031};
    const double pacf_ref[] = {0.24436958680182724, -0.007681164195459125, 0.026099676555735064,
                               -0.09683970423108768, -0.04337020916464976};
    const std::vector<double> r = sample_acf(x, 5), phi = pacf_from_acf(r);
    for (std::size_t k = 0; k <= 5; ++k) EXPECT_NEAR(r[k], acf_ref[k], 1e-13) << k;
    for (std::size_t k = 1; k <= 5; ++k) EXPECT_NEAR(phi[k], pacf_ref[k - 1], 1e-13) << k;

    std::vector<double> y = ar1_series(11, 200, -0.3);
    for (std::size_t i = 0; i < y.size(); ++i) y[i] += 0.5 * x[i];
    const double ccf_ref[] = {-0.06221786446661608, 0.10961312446819099, 0.029143246382451797, 0.3611187730194677,
                              0.25367661068900677,  -0.17227318720801646, 0.06910109182309124};
    const std::vector<double> c = cross_correlations(x, y, -3, 3);
    for (std::size_t i = 0; i < 7; ++i) EXPECT_NEAR(c[i], ccf_ref[i], 1e-13) << "lag " << int(i) - 3;
}

TEST(CorrelationFunctions, TablesOfFiveValuesWithDefaultLag) {
    const CellMatrix x = series({1, 2, 3, 4, 5});
    const CellMatrix acf = ts_acf(x, left_out), pacf = ts_pacf(x, left_out);
    ASSERT_EQ(acf.RowsInStructure(), 6u);
    ASSERT_EQ(acf.ColumnsInStructure(), 2u);
    EXPECT_EQ(acf(0, 0).StringValue(), "Lag");
    EXPECT_EQ(acf(0, 1).StringValue(), "ACF");
    EXPECT_EQ(acf(1, 0).NumericValue(), 0.0);
    EXPECT_EQ(acf(1, 1).NumericValue(), 1.0);
    EXPECT_EQ(acf(5, 0).NumericValue(), 4.0);
    EXPECT_NEAR(acf(5, 1).NumericValue(), -0.4, 1e-15);
    ASSERT_EQ(pacf.RowsInStructure(), 5u);
    EXPECT_EQ(pacf(0, 1).StringValue(), "PACF");
    EXPECT_EQ(pacf(1, 0).NumericValue(), 1.0);
    EXPECT_NEAR(pacf(2, 1).NumericValue(), -0.26 / 0.84, 1e-15);

    // y equal to x: lag 0 is 1, h and -h agree, and each h >= 1 is the ACF at h.
    const CellMatrix ccf = ts_ccf(x, x, left_out);
    ASSERT_EQ(ccf.RowsInStructure(), 10u);
    EXPECT_EQ(ccf(0, 1).StringValue(), "CCF");
    EXPECT_EQ(ccf(1, 0).NumericValue(), -4.0);
    EXPECT_NEAR(ccf(5, 1).NumericValue(), 1.0, 1e-15);
    for (int h = 1; h <= 4; ++h) {
        EXPECT_EQ(ccf(5 + h, 1).NumericValue(), ccf(5 - h, 1).NumericValue());
        EXPECT_NEAR(ccf(5 + h, 1).NumericValue(), acf(1 + h, 1).NumericValue(), 1e-15);
    }
}

TEST(CorrelationFunctions, LagIsTruncatedAndLowered) {
    const CellMatrix x = series({1, 2, 3, 4, 5});
    EXPECT_EQ(ts_acf(x, one(2.9)).RowsInStructure(), 4u);
    EXPECT_EQ(ts_acf(x, one(-0.5)).RowsInStructure(), 2u);
    EXPECT_EQ(ts_pacf(x, one(0.0)).RowsInStructure(), 1u);
    EXPECT_EQ(ts_acf(x, one(2147483647.0)).RowsInStructure(), 6u);
    EXPECT_EQ(ts_ccf(x, x, one(99.0)).RowsInStructure(), 10u);

    // maxLag 0 in ts_ccf: the plain correlation coefficient.
    const CellMatrix y = series({1, 3, 2, 5, 4});
    const CellMatrix c0 = ts_ccf(x, y, one(0.0));
    ASSERT_EQ(c0.RowsInStructure(), 2u);
    EXPECT_NEAR(c0(1, 1).NumericValue(), 0.8, 1e-15);
    // The sign convention: lag 1 pairs x_t with y_(t+1).
    const CellMatrix c1 = ts_ccf(x, y, one(1.0));
    EXPECT_NEAR(c1(1, 1).NumericValue(), 0.5, 1e-15);
    EXPECT_NEAR(c1(3, 1).NumericValue(), 0.2, 1e-15);

    // One value: lag 0 only; the CCF of one pair is 0 / 0.
    const CellMatrix single = series({7});
    const CellMatrix a = ts_acf(single, left_out), p = ts_pacf(single, left_out), c = ts_ccf(single, single, left_out);
    ASSERT_EQ(a.RowsInStructure(), 2u);
    EXPECT_EQ(a(1, 1).NumericValue(), 1.0);
    EXPECT_EQ(p.RowsInStructure(), 1u);
    ASSERT_EQ(c.RowsInStructure(), 2u);
    EXPECT_TRUE(std::isnan(c(1, 1).NumericValue()));
}

TEST(CorrelationFunctions, ConstantSeriesGivesNaNWithoutMessage) {
    const CellMatrix x = series({3, 3, 3, 3});
    const CellMatrix a = ts_acf(x, left_out), p = ts_pacf(x, left_out);
    EXPECT_EQ(a(1, 1).NumericValue(), 1.0);
    for (std::size_t r = 2; r < 5; ++r) EXPECT_TRUE(std::isnan(a(r, 1).NumericValue())) << r;
    for (std::size_t r = 1; r < 4; ++r) EXPECT_TRUE(std::isnan(p(r, 1).NumericValue())) << r;
}

TEST(CorrelationFunctions, Messages) {
    const CellMatrix good = series({1, 2, 3});
    const CellMatrix two_columns = range_of({{"x", "y"}, {1.0, 2.0}});
    const CellMatrix number_header = range_of({{1.0}, {2.0}});
    const CellMatrix gap = range_of({{"x"}, {1.0}, {E}, {3.0}});
    const CellMatrix header_only = range_of({{"x"}});
    struct Case {
        CellMatrix x, y, lag;
        std::string acf, ccf;
    } cases[] = {
        {header_only, good, left_out, "there is no input data for x", "There is no input data for x"},
        {two_columns, good, left_out, "Input data for x must be in one column", "Input data for x must be in one column"},
        {number_header, good, left_out, "Header for variable name x must be a string",
         "Header for variable name x must be a string"},
        {gap, good, left_out, "non number cell asked to be a number", "non number cell asked to be a number"},
        {good, header_only, left_out, "(no failure)", "There is no input data for y"},
        {good, two_columns, left_out, "(no failure)", "Input data for y must be in one column"},
        {good, number_header, left_out, "(no failure)", "Header for variable name y must be a string"},
        {good, series({1, 2}), one(-1.0), "Input maxLag must be a positive integer",
         "Input data of x and y must have the same length"},
        {good, good, one(-1.0), "Input maxLag must be a positive integer", "Input maxLag must be a positive integer"},
        {good, good, one("2"), "Input maxLag must be a positive integer", "Input maxLag must be a positive integer"},
        {good, good, range_of({{1.0, 2.0}}), "Input maxLag must be a positive integer",
         "Input maxLag must be a positive integer"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(failure_of([&] { ts_acf(c.x, c.lag); }), c.acf);
        EXPECT_EQ(failure_of([&] { ts_pacf(c.x, c.lag); }), c.acf);
        EXPECT_EQ(failure_of([&] { ts_ccf(c.x, c.y, c.lag); }), c.ccf);
    }
}

// Lags are lowered to n - 1 only: a series longer than the sheet (as from a file) with a large
// maxLag asks for more rows than the sheet has, refused before the O(n maxLag) sums; the same
// series with a few lags answers.
TEST(CorrelationFunctions, RefuseMoreLagsThanTheSheetHasRows) {
    const std::string sheet = ", more than Excel's sheet holds (1048576 rows, 16384 columns)";
    const CellMatrix x = column_of(std::vector<double>(1048577, 1.5));
    EXPECT_EQ(failure_of([&] { ts_acf(x, one(2000000.0)); }), "The result has 1048578 rows and 2 columns" + sheet);
    EXPECT_EQ(failure_of([&] { ts_pacf(x, one(2000000.0)); }), "The result has 1048577 rows and 2 columns" + sheet);
    // Lags -524288 .. 524288 under the header.
    const CellMatrix half = column_of(ar1_series(5, 524289, 0.3));
    EXPECT_EQ(failure_of([&] { ts_ccf(half, half, one(1048576.0)); }),
              "The result has 1048578 rows and 2 columns" + sheet);
    EXPECT_EQ(ts_acf(x, left_out).RowsInStructure(), 12u);
}

}  // namespace
