// forecast_arma on models whose fitted values, forecasts and standard errors follow by hand.
#include "timeseries/arima/forecast_arma.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/addin/range_builder.h"
#include "timeseries/arima/arima_polynomials.h"

using namespace velquor;

namespace {

using V = std::vector<double>;

// Copies each output vector of forecast_arma into a value, so that a test can hold the whole
// result as const. The constructor arguments are series, steps, mean, ar list, ma list and sigma.
struct Forecast {
    V fitted, residuals, forecast, se, lower, upper;
    Forecast(const V& x, int steps, double mean, const V& ar, const V& ma, double sigma) {
        arma_forecast out;
        forecast_arma(x, steps, mean, ar, ma, sigma, out);
        fitted = out.fitted;
        residuals = out.residuals;
        forecast = out.forecast;
        se = out.standardError;
        lower = out.lowerLimit;
        upper = out.upperLimit;
    }
};

TEST(ForecastArma, RandomWalk) {
    const V x{3, 5, 4, 8, 7};
    // integrate_ar_polynomial with no AR terms and one difference gives the random walk's AR list.
    // The mean of 100 then leaves the forecasts at the last value, 7.
    const Forecast r(x, 4, 100.0, integrate_ar_polynomial({}, 1), {}, 2.0);
    // The first value has no predecessor, so its fitted value and residual are 0.
    EXPECT_EQ(r.fitted[0], 0.0);
    EXPECT_EQ(r.residuals[0], 0.0);
    for (std::size_t t = 1; t < x.size(); ++t) {
        EXPECT_EQ(r.fitted[t], x[t - 1]);
        EXPECT_EQ(r.residuals[t], x[t] - x[t - 1]);
    }
    for (int h = 0; h < 4; ++h) {
        EXPECT_EQ(r.forecast[h], 7.0);
        // Every psi weight of a random walk is 1, so the standard error grows as sigma * sqrt(h +
        // 1), with limits 1.96 standard errors either side.
        EXPECT_NEAR(r.se[h], 2.0 * std::sqrt(h + 1.0), 1e-14);
        EXPECT_NEAR(r.lower[h], 7.0 - 1.96 * r.se[h], 1e-14);
        EXPECT_NEAR(r.upper[h], 7.0 + 1.96 * r.se[h], 1e-14);
    }
}

TEST(ForecastArma, MovingAverageOrderOne) {
    const double theta = 0.5, m = 10.0, sigma = 1.5;
    const V x{11, 9, 12, 10};
    // Each fitted value is m + theta * e(t-1), so the first is the mean alone: 10 + 0.5 * 1 = 10.5
    // for t = 1.
    const Forecast r(x, 3, m, {}, {theta}, sigma);
    // e(0) = 1, e(1) = 9 - 10.5 = -1.5, e(2) = 12 - 9.25 = 2.75, e(3) = 10 - 11.375 = -1.375.
    const V fitted{10, 10.5, 9.25, 11.375}, residuals{1, -1.5, 2.75, -1.375};
    for (std::size_t t = 0; t < 4; ++t) {
        EXPECT_DOUBLE_EQ(r.fitted[t], fitted[t]);
        EXPECT_DOUBLE_EQ(r.residuals[t], residuals[t]);
    }
    // Only the one-step forecast uses the last residual. From step two the forecast is the mean,
    // and the error is sigma * sqrt(1 + theta^2).
    EXPECT_DOUBLE_EQ(r.forecast[0], m + theta * -1.375);
    EXPECT_EQ(r.forecast[1], m);
    EXPECT_EQ(r.forecast[2], m);
    EXPECT_EQ(r.se[0], sigma);
    EXPECT_DOUBLE_EQ(r.se[1], sigma * std::sqrt(1 + theta * theta));
    EXPECT_DOUBLE_EQ(r.se[2], sigma * std::sqrt(1 + theta * theta));
}

TEST(ForecastArma, SeriesLengthAgainstTheAutoregressiveList) {
    // Exactly L values: nothing fitted, every residual 0, forecasts still made.
    const Forecast exact({2, 4}, 2, 0.0, {0.5, 0.25}, {}, 1.0);
    EXPECT_EQ(exact.fitted, (V{0, 0}));
    EXPECT_EQ(exact.residuals, (V{0, 0}));
    EXPECT_EQ(exact.forecast, (V{0.5 * 4 + 0.25 * 2, 0.5 * 2.5 + 0.25 * 4}));
    // A series shorter than the AR list fails before out is written, so its earlier contents
    // survive.
    arma_forecast untouched;
    untouched.fitted = V{1};
    EXPECT_EQ(failure_of([&] { forecast_arma({2}, 2, 0.0, {0.5, 0.25}, {}, 1.0, untouched); }),
              "The number of data input is less than p+d in ARIMA model");
    EXPECT_EQ(untouched.fitted, V{1});
    // sigma 0: no spread at all.
    const Forecast still({2, 4, 3}, 2, 0.0, {0.5}, {0.3}, 0.0);
    EXPECT_EQ(still.se, (V{0, 0}));
    EXPECT_EQ(still.lower, still.forecast);
    EXPECT_EQ(still.upper, still.forecast);
}

}  // namespace
