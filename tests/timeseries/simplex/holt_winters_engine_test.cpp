// The Holt-Winters engine: smoothing runs against hand and R values, the type-3 start values
// and recursion against the formulas written out plainly, the objectives' penalty, the
// estimate, and the engine's failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/addin/range_builder.h"
#include "timeseries/simplex/holt_winters.h"
#include "timeseries/simplex/nelder_mead.h"

using namespace velquor;

namespace {

using Vec = std::vector<double>;
using Mask = std::vector<bool>;

struct SmoothCase {
    const char* what;
    int type;
    Vec x;
    Mask mask;
    Vec params;
    std::size_t H;
    Vec fitted;  // n one-step values, then H forecasts
    double mse;
};

TEST(HoltWintersSmooth, TypesOneAndTwo) {
    const Vec x = {12, 15, 14, 18, 21, 19, 24, 26};
    const Mask all(8, true);
    const SmoothCase cases[] = {
        {"type 1 on 1 and 3", 1, {1, 3}, {true, true}, {0, 0.25}, 2, {1, 1, 1.5, 1.5}, 4.0},
        // The missing value is filled by its fitted value 1 and adds nothing; the divisor stays 2.
        {"type 1, a missing value", 1, {1, 99, 5}, {true, false, true}, {0, 0.5}, 0, {1, 1, 1}, 8.0},
        // Start trend (5 - 1) / 2 over the missing second value; by hand.
        {"type 2, estimated start trend", 2, {1, 99, 5, 6}, {true, false, true, true}, {0, 0.5, 0.5}, 1,
         {1, 3, 5, 7, 8.25}, 1.0 / 3},
        // R: HoltWinters(x, alpha = 0.4, beta = FALSE, gamma = FALSE), fitted from the second value.
        {"type 1 against R", 1, x, all, {0, 0.4}, 2,
         {12, 12, 13.2, 13.52, 15.312, 17.5872, 18.15232, 20.491392, 22.6948352, 22.6948352},
         128.5998713200639 / 7},
        // R: HoltWinters(x, alpha = 0.4, beta = 0.3, gamma = FALSE), fitted from the third value
        // (the engine's second fitted value equals the second value).
        {"type 2 against R", 2, x, all, {0, 0.4, 0.3}, 3,
         {12, 15, 18, 18.92, 20.9616, 23.391168, 23.52196864, 25.6578127872, 27.780381741056, 29.766075809792,
          31.751769878528},
         36.475837033971253 / 7},
    };
    for (const SmoothCase& c : cases) {
        SCOPED_TRACE(c.what);
        Vec level, trend, seasonal, fitted;
        const double mse =
            holt_winters_smooth(c.type, c.x, c.mask, c.params, {}, 1, {}, c.H, level, trend, seasonal, fitted);
        EXPECT_NEAR(mse, c.mse, 1e-12 * c.mse);
        ASSERT_EQ(fitted.size(), c.fitted.size());
        for (std::size_t t = 0; t < fitted.size(); ++t) EXPECT_NEAR(fitted[t], c.fitted[t], 1e-11) << t;
        EXPECT_EQ(seasonal, Vec(c.x.size(), 0.0));
        if (c.type == 1) {
            EXPECT_EQ(trend, Vec(c.x.size(), 0.0));
            EXPECT_EQ(level, Vec(fitted.begin(), fitted.begin() + c.x.size()));
        }
    }
}

// The type-3 engine written out as the formulas read, on full arrays.
struct SeasonalReference {
    Vec L, T, S, F;
    double mse;
};
SeasonalReference seasonal_reference(Vec X, const Mask& valid, double a, double b, double g, double T0,
                                     const Vec& indices, std::size_t p, std::size_t H) {
    const std::size_t n = X.size();
    SeasonalReference r{Vec(n), Vec(n), Vec(n, 0.0), Vec(n + H), 0.0};
    r.L[0] = X[0];
    r.F[0] = X[0];
    r.T[0] = T0;
    for (std::size_t j = 0; j < p; ++j) r.S[j] = indices[j];
    double sse = 0;
    for (std::size_t t = 1; t < n; ++t) {
        const double s = t >= p ? r.S[t - p] : 1.0;
        r.F[t] = (r.L[t - 1] + r.T[t - 1]) * s;
        if (!valid[t]) X[t] = r.F[t];
        r.L[t] = (1 - a) * (r.L[t - 1] + r.T[t - 1]) + a * X[t] / s;
        r.T[t] = b * (r.L[t] - r.L[t - 1]) + (1 - b) * r.T[t - 1];
        if (t >= p) r.S[t] = g * X[t] / r.L[t] + (1 - g) * r.S[t - p];
        sse += (r.F[t] - X[t]) * (r.F[t] - X[t]);
    }
    for (std::size_t h = 1; h <= H; ++h) r.F[n - 1 + h] = (r.L[n - 1] + h * r.T[n - 1]) * r.S[n - p + (h - 1) % p];
    r.mse = sse / (n - 1);
    return r;
}

TEST(HoltWintersSmooth, TypeThreeWithPeriodFourAndTenValues) {
    Vec x = {10, 20, 30, 40, 12, 22, 32, 42, 14, 24};
    Mask mask(10, true);
    // Trend from the pairs (0, 4) .. (3, 7); indices from positions 0 .. 7 only (means 25 and 27).
    const double T0 = 8.0 / 16;
    const Vec indices = {(10.0 / 25 + 12.0 / 27) / 2, (20.0 / 25 + 22.0 / 27) / 2, (30.0 / 25 + 32.0 / 27) / 2,
                         (40.0 / 25 + 42.0 / 27) / 2};
    EXPECT_DOUBLE_EQ(holt_winters_initial_trend(x, mask, 4), T0);
    Vec estimated = holt_winters_seasonal_indices(x, mask, 4, 2);
    ASSERT_EQ(estimated.size(), 10u);
    for (std::size_t j = 0; j < 4; ++j) EXPECT_DOUBLE_EQ(estimated[j], indices[j]);
    EXPECT_EQ(Vec(estimated.begin() + 4, estimated.end()), Vec(6, 0.0));
    x[8] = 1000;  // past the complete seasons: the indices do not see it
    EXPECT_EQ(holt_winters_seasonal_indices(x, mask, 4, 2), estimated);

    // One value missing; forecasts past a period reuse the factor of position n - p.
    mask[5] = false;
    const SeasonalReference ref = seasonal_reference(x, mask, 0.3, 0.2, 0.4, holt_winters_initial_trend(x, mask, 4),
                                                     holt_winters_seasonal_indices(x, mask, 4, 2), 4, 5);
    Vec level, trend, seasonal, fitted;
    const double mse =
        holt_winters_smooth(3, x, mask, {0, 0.3, 0.2, 0.4}, {}, 4, {}, 5, level, trend, seasonal, fitted);
    EXPECT_DOUBLE_EQ(mse, ref.mse);
    EXPECT_EQ(level, ref.L);
    EXPECT_EQ(trend, ref.T);
    EXPECT_EQ(seasonal, ref.S);
    EXPECT_EQ(fitted, ref.F);
    EXPECT_EQ(fitted[14], fitted[10] / (level[9] + trend[9]) * (level[9] + 5 * trend[9]));

    // Given start values: the trend's entry 0 and the indices as they are.
    const Vec given = {0.5, 1.5, 1.0, 1.0};
    const SeasonalReference ref2 = seasonal_reference(x, mask, 0.3, 0.2, 0.4, -1.0, given, 4, 2);
    holt_winters_smooth(3, x, mask, {0, 0.3, 0.2, 0.4}, {-1.0, 9.0}, 4, given, 2, level, trend, seasonal, fitted);
    EXPECT_EQ(fitted, ref2.F);
}

TEST(HoltWintersStartValues, PairsAndFailures) {
    // n = p + 2: the pairs (0, p) and (1, p + 1) only.
    const Vec x = {1, 2, 3, 5, 7};
    EXPECT_DOUBLE_EQ(holt_winters_initial_trend(x, Mask(5, true), 3), (4.0 + 5.0) / (2 * 3));
    EXPECT_DOUBLE_EQ(holt_winters_initial_trend(x, {true, true, true, false, true}, 3), 5.0 / 3);

    struct Failure {
        Vec x;
        Mask mask;
        int p;
        const char* text;
    };
    const Failure failures[] = {
        {{1, 2, 3, 4}, Mask(4, true), 4,
         "Input x must have more than a complete season for Holt-Winters model with trend and seasonality"},
        {{1, 2, 3, 4, 5}, {true, true, true, false, false}, 3,
         "Input x is all invalid in Holt-Winters model with trend and seasonality"},
        {{1, 2, 3, 4, 5, 6}, {true, false, false, true, true, true}, 2,
         "Input x has invalid data in the first two complete seasons so that the trend cannot be estimated in "
         "Holt-Winters model with trend and seasonality"},
    };
    for (const Failure& f : failures)
        EXPECT_EQ(failure_of([&] { holt_winters_initial_trend(f.x, f.mask, f.p); }), f.text);
    EXPECT_EQ(failure_of([&] {
                  holt_winters_seasonal_indices({1, 2, 3, 4, 5, 6}, {true, false, true, false, true, true}, 2, 2);
              }),
              "Data is not sufficient to estimate the seasonal indices");
    EXPECT_EQ(failure_of([&] { holt_winters_seasonal_indices({1, 2, 3}, Mask(3, true), 4, 0); }),
              "Data is not sufficient to estimate the seasonal indices");

    // A given trend with forecasts cannot read factors before the series.
    Vec level, trend, seasonal, fitted;
    EXPECT_EQ(failure_of([&] {
                  holt_winters_smooth(3, {1, 2, 3}, Mask(3, true), {0, 0.5, 0.5, 0.5}, {0.0}, 4, {1, 1, 1, 1}, 1, level,
                                      trend, seasonal, fitted);
              }),
              "Number of input seasonalIndices must not be larger than the number of data points");
    holt_winters_smooth(3, {1, 2, 3}, Mask(3, true), {0, 0.5, 0.5, 0.5}, {0.0}, 4, {1, 1, 1, 1}, 0, level, trend,
                        seasonal, fitted);
    EXPECT_EQ(seasonal, (Vec{1, 1, 1}));
}

TEST(HoltWintersObjectives, PenaltyOutsideTheUnitInterval) {
    const Vec x = {1, 3, 5};
    const Vec mask = {1, 1, 1};
    EXPECT_EQ(holt_winters_sse_level(x, {0, 1.2}, mask), nelder_mead_penalty / 2);
    EXPECT_EQ(holt_winters_sse_level(x, {0, -0.1}, mask), nelder_mead_penalty / 2);
    EXPECT_EQ(holt_winters_sse_level(x, {0, 1.0}, mask), (4.0 + 4.0) / 2);  // F = 1, 1, 3
    EXPECT_EQ(holt_winters_sse_level(x, {0, 0.0}, mask), (4.0 + 16.0) / 2);  // F = 1, 1, 1
    EXPECT_EQ(holt_winters_sse_level(x, {0, 0.0}, {1, 0, 1}), 16.0 / 2);
    EXPECT_EQ(holt_winters_sse_trend(x, {0, 0.5, 1.2}, mask), nelder_mead_penalty / 2);
    EXPECT_EQ(holt_winters_sse_trend(x, {0, 0.5, 0.5}, mask), 0.0);  // a straight line

    // Type 3: the period in front of the mask; the start values fail before the range test.
    const Vec y = {10, 20, 30, 40, 12, 22, 32, 42, 14, 24};
    const Vec aux = {4, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(holt_winters_sse_seasonal(y, {0, 0.3, 0.2, -0.4}, aux), nelder_mead_penalty / 9);
    Vec level, trend, seasonal, fitted;
    EXPECT_EQ(holt_winters_sse_seasonal(y, {0, 0.3, 0.2, 0.4}, aux),
              holt_winters_smooth(3, y, Mask(10, true), {0, 0.3, 0.2, 0.4}, {}, 4, {}, 0, level, trend, seasonal,
                                  fitted));
    EXPECT_EQ(failure_of([&] { holt_winters_sse_seasonal({1, 2, 3, 4}, {0, 2.0, 2.0, 2.0}, {4, 1, 1, 1, 1}); }),
              "Input x must have more than a complete season for Holt-Winters model with trend and seasonality");
}

TEST(HoltWintersEstimate, MinimisesTheObjective) {
    const Vec x = {12, 15, 14, 18, 21, 19, 24, 26, 25, 29, 31, 30};
    const Mask mask(x.size(), true);
    const Vec aux(x.size(), 1.0);
    for (int type : {1, 2}) {
        SCOPED_TRACE(type);
        bool converged = false;
        const Vec estimate = do_Holt_Winters(x, mask, type, 1, converged);
        ASSERT_TRUE(converged);
        ASSERT_EQ(estimate.size(), static_cast<std::size_t>(type) + 1);
        Vec point = estimate;
        point[0] = 0;
        const auto objective = type == 1 ? holt_winters_sse_level : holt_winters_sse_trend;
        EXPECT_EQ(estimate[0], objective(x, point, aux));
        // No admissible neighbour is lower beyond the convergence tolerance.
        for (std::size_t j = 1; j < point.size(); ++j)
            for (double step : {-0.01, 0.01}) {
                Vec near = point;
                near[j] += step;
                EXPECT_GE(objective(x, near, aux), estimate[0] * (1 - 1e-7));
            }
    }
    bool converged;
    EXPECT_EQ(failure_of([&] { do_Holt_Winters(x, mask, 4, 1, converged); }),
              "type must be 1, 2, or 3 in Holt_Winters()");
}

}  // namespace
