// Box_white_noise_test: worked values, a reference package, the p-value where the incomplete
// gamma's series gives up, check order and messages.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "multivariate/corresp/chi_square_tail.h"
#include "series_fixtures.h"
#include "tests/addin/range_builder.h"
#include "timeseries/diagnostics/diagnostics_functions.h"

using namespace velquor;

namespace {

struct BoxCase {
    CellMatrix x;
    int maxLag;
    const char* method;  // nullptr: left out
    int numParams;
    const char* title;
    double q, p;
    double p_tolerance;
};

TEST(BoxWhiteNoiseTest, WorkedValues) {
    // p-values from the chi-square upper tail: Q = 0.5 and 2 with DF 1 are erfc(sqrt(Q / 2)),
    // DF 2 is exp(-Q / 2).
    const BoxCase cases[] = {
        {series({1, 2}), 1, "box-pierce", 0, "BOX-PIERCE test", 0.5, std::erfc(0.5), 1e-6},
        {series({1, 2}), 1, nullptr, 0, "BOX-LJUNG test", 2.0, std::erfc(1.0), 1e-6},
        {series({1, 2, 3, 4, 5}), 2, "Pierce", 0, "PIERCE test", 0.85, std::exp(-0.425), 1e-6},
        {series({1, 2, 3, 4, 5}), 2, "ljung_box", 0, "LJUNG_BOX test", 35 * (0.16 / 4 + 0.01 / 3),
         std::exp(-17.5 * (0.16 / 4 + 0.01 / 3)), 1e-6},
        {series({1, 2, 3, 4, 5}), 2, "PIERCE_BOX", 1, "PIERCE_BOX test", 0.85, std::erfc(std::sqrt(0.425)), 1e-6},
        {series({1, 2, 3, 4, 5}), 2, "LJUNG", 1, "LJUNG test", 35 * (0.16 / 4 + 0.01 / 3),
         std::erfc(std::sqrt(17.5 * (0.16 / 4 + 0.01 / 3))), 1e-6},
    };
    for (const BoxCase& c : cases) {
        const CellMatrix t = Box_white_noise_test(c.x, one(c.maxLag), c.method ? one(c.method) : left_out,
                                                  c.numParams ? one(c.numParams) : left_out);
        ASSERT_EQ(t.RowsInStructure(), 4u) << c.title;
        ASSERT_EQ(t.ColumnsInStructure(), 2u);
        EXPECT_EQ(t(0, 0).StringValue(), c.title);
        EXPECT_TRUE(t(0, 1).IsEmpty());
        EXPECT_EQ(t(1, 0).StringValue(), "Chi-Square");
        EXPECT_NEAR(t(1, 1).NumericValue(), c.q, 1e-13) << c.title;
        EXPECT_EQ(t(2, 0).StringValue(), "DF");
        EXPECT_EQ(t(2, 1).NumericValue(), c.maxLag - c.numParams);
        EXPECT_EQ(t(3, 0).StringValue(), "P-Value");
        EXPECT_NEAR(t(3, 1).NumericValue(), c.p, c.p_tolerance) << c.title;
    }
}

// statsmodels' acorr_ljungbox on the same AR(1) series (lags 5, model_df 0 and 2).
TEST(BoxWhiteNoiseTest, AgreesWithReferencePackage) {
    const CellMatrix x = column_of(ar1_series(7, 200, 0.15));
    struct {
        const char* method;
        int params;
        double q, p;
    } cases[] = {
        {"Box-Ljung", 0, 15.514413179867477, 0.00837626790944182},
        {"Box-Pierce", 0, 15.233757788586685, 0.009408857291194164},
        {"Box-Ljung", 2, 15.514413179867477, 0.001425867579334753},
        {"Box-Pierce", 2, 15.233757788586685, 0.00162740063127469},
    };
    for (const auto& c : cases) {
        const CellMatrix t = Box_white_noise_test(x, one(5.0), one(c.method), one(c.params));
        EXPECT_NEAR(t(1, 1).NumericValue(), c.q, 1e-11) << c.method;
        EXPECT_NEAR(t(3, 1).NumericValue(), c.p, 1e-6 * c.p) << c.method;
    }
}

// With df in the high hundreds and Q near df the incomplete gamma's 100-term series does not
// settle; the p-value then comes from boost. Reference values from scipy and statsmodels.
TEST(BoxWhiteNoiseTest, LargeDegreesOfFreedom) {
    EXPECT_NEAR(chi_square_upper_tail(1000, 1000.0), 0.49405285382923964, 1e-12);
    // White noise whose Ljung-Box Q lies near df: at 952 the series still settles (a p-value
    // good to about 1e-7), at 985 it does not and boost answers.
    struct {
        std::uint64_t seed;
        double q, p, p_tolerance;
    } cases[] = {{1, 951.6958282852846, 0.8606055159682684, 1e-6}, {20, 985.4704792226313, 0.6223090987092682, 1e-9}};
    for (const auto& c : cases) {
        const CellMatrix t = Box_white_noise_test(column_of(ar1_series(c.seed, 1200, 0.0)), one(1000.0), left_out, left_out);
        EXPECT_NEAR(t(1, 1).NumericValue(), c.q, 1e-9);
        EXPECT_EQ(t(2, 1).NumericValue(), 1000.0);
        EXPECT_NEAR(t(3, 1).NumericValue(), c.p, c.p_tolerance);
    }
}

TEST(BoxWhiteNoiseTest, ConstantSeriesFailsInTheChiSquare) {
    const std::string failure = failure_of([] { Box_white_noise_test(series({4, 4, 4}), one(2.0), left_out, left_out); });
    EXPECT_EQ(failure, "a too large, ITMAX too small in gcf\n");
}

TEST(BoxWhiteNoiseTest, MessagesInCheckOrder) {
    const CellMatrix x = series({1, 2, 3, 4, 5});
    struct {
        CellMatrix x, maxLag, method, numParams;
        std::string message;
    } cases[] = {
        {range_of({{"x"}}), one(9.0), one(1.0), left_out, "there is no input data for x"},
        {range_of({{"x", "y"}, {1.0, 2.0}}), left_out, left_out, left_out, "Input data for x must be in one column"},
        {range_of({{true}, {1.0}}), left_out, left_out, left_out, "Header for variable name x must be a string"},
        {range_of({{"x"}, {"a"}}), left_out, left_out, left_out, "non number cell asked to be a number"},
        // A bad maxLag is reported before a bad method: the method is read last.
        {x, one(0.0), one(1.0), left_out, "Input maxLag must be a positive integer"},
        {x, one("1"), left_out, left_out, "Input maxLag must be a positive integer"},
        {x, one(5.0), one("nonsense"), left_out, "Input maxLag must be less than the number of the data points"},
        {x, one(2.0), one("nonsense"), one(-1.0), "Input numParams must be a non-negative integer"},
        {x, one(2.0), one(1.0), one(true), "Input numParams must be a non-negative integer"},
        {x, one(2.0), one("nonsense"), one(2.0), "Input maxLag must be larger than numParams"},
        {x, one(2.0), one(1.0), left_out, "Input method must be a string"},
        {x, one(2.0), range_of({{"LJUNG", "BOX"}}), left_out, "Input method must be a string"},
        {x, one(2.0), one("BOX LJUNG"), left_out, "Input method must be either BOX_LJUNG or BOX_PIERCE"},
        {x, one(2.0), one(" BOX-LJUNG"), left_out, "Input method must be either BOX_LJUNG or BOX_PIERCE"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failure_of([&] { Box_white_noise_test(c.x, c.maxLag, c.method, c.numParams); }), c.message);
}

}  // namespace
