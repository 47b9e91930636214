// arma_to_ma, arma_to_ar, acf_of_arma and ddacf_of_arma called with cell tables: layouts,
// check order, defaults and messages.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "tests/addin/range_builder.h"
#include "timeseries/arima/arima_functions.h"

using namespace velquor;

namespace {

// A one-cell table with no value, passed wherever an argument is left out so that the function
// falls back on its default.
const CellMatrix left_out(1, 1);
// Wraps a single value as a one-cell table, for the scalar arguments.
CellMatrix one(const CellValue& v) { return CellMatrix(v); }

TEST(ArmaConversionFunctions, WeightTables) {
    // With ar 0.5 and maxLag left out, the default of 10 lags gives a header row plus lags 1 to
    // 10, and the psi weights of an AR(1) are 0.5^lag.
    const CellMatrix ma = arma_to_ma(one(0.5), left_out, left_out);
    ASSERT_EQ(ma.RowsInStructure(), 11u);
    ASSERT_EQ(ma.ColumnsInStructure(), 2u);
    EXPECT_EQ(ma(0, 0).StringValue(), "Lag");
    EXPECT_EQ(ma(0, 1).StringValue(), "MA(10)");
    for (std::size_t r = 1; r <= 10; ++r) {
        EXPECT_EQ(ma(r, 0).NumericValue(), static_cast<double>(r));
        EXPECT_DOUBLE_EQ(ma(r, 1).NumericValue(), std::pow(0.5, r));
    }
    // maxLag 2.9 is accepted and read as 2: the header names AR(2), and there are three rows, a
    // header plus two lags.
    const CellMatrix ar = arma_to_ar(left_out, range_of({{0.4}, {0.1}}), one(2.9));
    ASSERT_EQ(ar.RowsInStructure(), 3u);
    EXPECT_EQ(ar(0, 1).StringValue(), "AR(2)");
    EXPECT_DOUBLE_EQ(ar(1, 1).NumericValue(), 0.4);
    // The second pi weight comes from the MA list as theta2 - theta1 * pi1 = 0.1 - 0.16 = -0.06.
    EXPECT_DOUBLE_EQ(ar(2, 1).NumericValue(), 0.1 - 0.4 * 0.4);
}

TEST(ArmaConversionFunctions, AutocovarianceTables) {
    // Three AR terms and maxLag 1 still run to lag 3.
    const CellMatrix acf = acf_of_arma(range_of({{0.5, -0.3, 0.2}}), one(0.4), one(1.3), one(1.0));
    // Five rows are a header plus lags 0 to 3. The lag column starts at 0, and the first value is
    // gamma(0) of the same model in the weight tests.
    ASSERT_EQ(acf.RowsInStructure(), 5u);
    EXPECT_EQ(acf(0, 1).StringValue(), "ACF");
    EXPECT_EQ(acf(1, 0).NumericValue(), 0.0);
    EXPECT_EQ(acf(4, 0).NumericValue(), 3.0);
    EXPECT_NEAR(acf(1, 1).NumericValue(), 3.1457719298245617, 1e-13);

    // Sigma 0 is accepted and gives zeros. With maxLag left out, the 12 rows are a header and lags
    // 0 to 10.
    const CellMatrix zero = acf_of_arma(one(0.5), left_out, one(0.0), left_out);
    ASSERT_EQ(zero.RowsInStructure(), 12u);
    for (std::size_t r = 1; r < 12; ++r) EXPECT_EQ(zero(r, 1).NumericValue(), 0.0);

    // With sigma left out it is taken as 1, so this matches the unit-root value of arma_acf.
    const CellMatrix unit = acf_of_arma(one(1.0), left_out, left_out, one(1.0));
    EXPECT_NEAR(unit(1, 1).NumericValue(), 0.25, 1e-14);

    // An MA(1) with theta 0.6 and sigma 2 gives a 2 x 2 state covariance: sigma^2 (1 + theta^2),
    // sigma^2 theta and sigma^2 theta^2.
    const CellMatrix P = ddacf_of_arma(left_out, one(0.6), one(2.0));
    ASSERT_EQ(P.RowsInStructure(), 2u);
    ASSERT_EQ(P.ColumnsInStructure(), 2u);
    EXPECT_NEAR(P(0, 0).NumericValue(), 4.0 * 1.36, 1e-12);
    EXPECT_NEAR(P(0, 1).NumericValue(), 4.0 * 0.6, 1e-12);
    EXPECT_NEAR(P(1, 1).NumericValue(), 4.0 * 0.36, 1e-12);
    // With neither ar nor ma, the state is one value, sigma^2 = 9.
    const CellMatrix white = ddacf_of_arma(left_out, left_out, one(3.0));
    ASSERT_EQ(white.RowsInStructure(), 1u);
    EXPECT_EQ(white(0, 0).NumericValue(), 9.0);
    // The unit root that acf_of_arma answers above makes the state-covariance solve fail instead.
    EXPECT_EQ(failure_of([] { ddacf_of_arma(one(1.0), left_out, left_out); }), "matrix singular in inverse matrix");
}

TEST(ArmaConversionFunctions, MessagesInCheckOrder) {
    // A 2 x 2 table is refused where a coefficient list is expected.
    const CellMatrix square = range_of({{1.0, 2.0}, {3.0, 4.0}});
    const std::string ar_msg = "Input ar must be numbers", ma_msg = "Input ma must be numbers",
                      sigma_msg = "Input sigma must be a positive number", lag_msg = "Input maxLag must be a positive integer";
    // Pairs a call with the exact message it must fail with.
    struct Case {
        std::function<void()> call;
        std::string message;
    };
    // Each call has more than one bad argument, and the expected message names the one checked
    // first: ar before ma before maxLag, and sigma before maxLag. maxLag 2147483647 passes the lag
    // check and fails only on size, while 2147483648 fails the lag check itself.
    const Case cases[] = {
        {[&] { arma_to_ma(square, one("x"), one(0.0)); }, ar_msg},
        {[&] { arma_to_ar(left_out, one("x"), one(0.0)); }, ma_msg},
        {[&] { arma_to_ma(left_out, left_out, one(0.5)); }, lag_msg},
        {[&] { arma_to_ar(left_out, left_out, one("ten")); }, lag_msg},
        {[&] { acf_of_arma(left_out, left_out, one(-1.0), one(0.0)); }, sigma_msg},
        {[&] { acf_of_arma(left_out, left_out, one("s"), left_out); }, sigma_msg},
        {[&] { acf_of_arma(left_out, left_out, left_out, one(0.0)); }, lag_msg},
        {[&] { ddacf_of_arma(left_out, square, one(-1.0)); }, ma_msg},
        {[&] { ddacf_of_arma(left_out, left_out, one(-1.0)); }, sigma_msg},
        // Row counts from the largest lag are made in 64 bits.
        {[&] { arma_to_ma(left_out, left_out, one(2147483647.0)); }, "The result table is too large"},
        {[&] { acf_of_arma(left_out, left_out, left_out, one(2147483647.0)); }, "The result table is too large"},
        {[&] { arma_to_ar(left_out, left_out, one(2147483648.0)); }, lag_msg},
    };
    for (const Case& c : cases) EXPECT_EQ(failure_of(c.call), c.message);
}

}  // namespace
