// The conditional sums of squares and their one-step predictions.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/addin/range_builder.h"
#include "timeseries/arima/arima_objectives.h"

using namespace velquor;

namespace {

TEST(ArimaObjective, ConditionalStartByHand) {
    GenericFunction3 ar1(1, 0, {1, 2, 4});
    // Predictions 0.5 and 1.0 at t = 1 and 2, errors 1.5 and 3.0.
    EXPECT_EQ(ar1({0.0, 0.5}), 11.25);
    EXPECT_EQ(ar1.predictions({0.0, 0.5}), (std::vector<double>{0.0, 0.5, 1.0}));

    // e[0] = 1, e[1] = 1 - 0.5, e[2] = 1 - 0.25.
    GenericFunction3 ma1(0, 1, {1, 1, 1});
    EXPECT_EQ(ma1({0.0, 0.5}), 29.0 / 16.0);

    // A mean of 2 with a zero coefficient predicts 2 from t = 1 on; x[0] only serves as a lag.
    GenericFunction3 level(1, 0, {100, 3, 1});
    EXPECT_EQ(level.predictions({2.0, 0.0}), (std::vector<double>{0.0, 2.0, 2.0}));
    EXPECT_EQ(level({2.0, 0.0}), 2.0);
    // Nothing to sum when the series is no longer than p.
    EXPECT_EQ(GenericFunction3(3, 0, {1, 2, 3})({0.0, 0.1, 0.1, 0.1}), 0.0);
}

TEST(ArimaObjective, SeasonalStartsAfterPeriodsTimesOrder) {
    // P = 1, s = 4: the list [0, 0, 0, Phi], the first prediction at t = 4.
    const std::vector<double> x{1, 2, 3, 4, 5, 7, 6, 10};
    GenericFunctionForSARIMA f(0, 0, 4, 1, 0, x);
    const std::vector<double> pred = f.predictions({0.0, 0.5});
    EXPECT_EQ(pred, (std::vector<double>{0, 0, 0, 0, 0.5, 1.0, 1.5, 2.0}));
    EXPECT_EQ(f({0.0, 0.5}), 4.5 * 4.5 + 6 * 6 + 4.5 * 4.5 + 8 * 8);
    // With p = 1 as well the start moves to P s + p = 5 and the lag 5 term is -phi Phi.
    GenericFunctionForSARIMA g(1, 0, 4, 1, 0, x);
    const std::vector<double> both = g.predictions({0.0, 0.5, 0.5});
    EXPECT_EQ(both[4], 0.0);
    EXPECT_EQ(both[5], 0.5 * 5 + 0.5 * 2 - 0.25 * 1);
    // A regular model written as a seasonal one agrees with GenericFunction3.
    GenericFunctionForSARIMA seasonalForm(1, 1, 12, 0, 0, x);
    GenericFunction3 regular(1, 1, x);
    EXPECT_EQ(seasonalForm({0.3, 0.4, -0.2}), regular({0.3, 0.4, -0.2}));

    EXPECT_EQ(failure_of([&] { f({0.0}); }), "Dimension not matched in de_param");
    EXPECT_EQ(failure_of([&] { f.predictions({0.0, 0.5, 0.1}); }), "Dimension not matched in de_param");
}

TEST(ArimaObjective, SeasonalMaTermsBeyondTheSeriesChangeNothing) {
    // A period far past the series: the seasonal MA list is never built to its full length.
    const std::vector<double> x{1, -2, 3, 0.5, 2};
    GenericFunctionForSARIMA far(0, 1, 2000000000, 0, 1, x);
    GenericFunction3 near(0, 1, x);
    EXPECT_EQ(far({0.1, 0.4, 0.9}), near({0.1, 0.4}));
}

TEST(ArimaObjective, ExplosivePointsRankWorst) {
    // MA(2) far outside invertibility over a long series overflows to inf - inf.
    std::vector<double> x(3000);
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = std::sin(0.1 * static_cast<double>(i));
    GenericFunction3 f(0, 2, x);
    EXPECT_EQ(f({0.0, 9.0, 9.5}), HUGE_VAL);
    EXPECT_TRUE(std::isfinite(f({0.0, 0.3, 0.1})));
}

}  // namespace
