// Differencing and the lag-polynomial products, against results worked out by hand.
#include "timeseries/arima/arima_polynomials.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/addin/range_builder.h"

using namespace velquor;

namespace {

using V = std::vector<double>;

// Checks the differencing and lag-polynomial helpers against hand-worked results. Each Case pairs
// a label with a closure over the inputs and the expected vector. The loop compares sizes exactly
// and entries to within 1e-15. AR lists hold the coefficients phi of 1 - sum phi_k B^k, so (1 -
// 0.5B)(1 - B) = 1 - 1.5B + 0.5B^2 is stored as {1.5, -0.5}. split_de_param is checked separately:
// it cuts one flat vector into mean, AR, MA, seasonal AR and seasonal MA, and refuses a vector of
// the wrong length.
struct Case {
    std::string name;
    std::function<V()> run;
    V expected;
};

TEST(ArimaPolynomials, HandWorkedCases) {
    const V squares{1, 4, 9, 16};
    const V eight{1, 2, 4, 8, 16, 32, 64, 128};
    // Lag-4 differences of the powers of two: 16 - 1 = 15, 32 - 2 = 30, 64 - 4 = 60 and 128 - 8 =
    // 120.
    const Case cases[] = {
        {"first differences", [&] { return difference_series(squares, 1); }, {3, 5, 7}},
        {"second differences", [&] { return difference_series(squares, 2); }, {2, 2}},
        {"no difference", [&] { return difference_series(squares, 0); }, squares},
        {"all differenced away", [&] { return difference_series(squares, 4); }, {}},
        {"seasonal s=4", [&] { return seasonal_difference_series(eight, 0, 4, 1); }, {15, 30, 60, 120}},
        // (1-B)(1-B^4): the seasonal differences first, then one regular.
        {"seasonal then regular", [&] { return seasonal_difference_series(eight, 1, 4, 1); }, {15, 30, 60}},
        {"seasonal too short", [&] { return seasonal_difference_series(eight, 1, 4, 2); }, {}},
        {"seasonal none", [&] { return seasonal_difference_series(squares, 0, 0, 0); }, squares},
        {"integrate empty", [] { return integrate_ar_polynomial({}, 1); }, {1}},
        {"integrate once", [] { return integrate_ar_polynomial({0.5}, 1); }, {1.5, -0.5}},
        {"integrate twice", [] { return integrate_ar_polynomial({0.5}, 2); }, {2.5, -2.0, 0.5}},
        {"integrate d<=0", [] { return integrate_ar_polynomial({0.5, 0.1}, -1); }, {0.5, 0.1}},
        {"seasonal AR", [] { return expand_seasonal_ar({0.5}, 4, {0.3}); }, {0.5, 0, 0, 0.3, -0.15}},
        {"seasonal AR overlapping lags", [] { return expand_seasonal_ar({0, 0, 0, 0.2}, 4, {0.5}); },
         {0, 0, 0, 0.7, 0, 0, 0, -0.1}},
        {"seasonal MA", [] { return expand_seasonal_ma({0.4}, 4, {0.2}); }, {0.4, 0, 0, 0.2, 0.08}},
        {"seasonal MA none", [] { return expand_seasonal_ma({}, 12, {}); }, {}},
        {"SARIMA AR (1-B)(1-B^4)", [] { return expand_sarima_ar({}, 1, 4, {}, 1); }, {1, 0, 0, 1, -1}},
        // (1 - 0.5B)(1-B) = 1 - 1.5B + 0.5B^2.
        {"SARIMA AR regular only", [] { return expand_sarima_ar({0.5}, 1, 0, {}, 0); }, {1.5, -0.5}},
        // (1 - 0.5B)(1 - 0.3B^2)(1-B^2) = 1 - 0.5B - 1.3B^2 + 0.65B^3 + 0.3B^4 - 0.15B^5.
        {"SARIMA AR all factors", [] { return expand_sarima_ar({0.5}, 0, 2, {0.3}, 1); },
         {0.5, 1.3, -0.65, -0.3, 0.15}},
    };
    // Sizes are asserted first, so a short result stops the case before any entry is indexed.
    for (const Case& c : cases) {
        const V got = c.run();
        ASSERT_EQ(got.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-15) << c.name << " " << i;
    }
}

TEST(ArimaPolynomials, SplitsTheParameterVector) {
    // Orders 1, 1, 0, 0 need 1 + 1 + 1 = 3 values, so a fourth value is refused.
    EXPECT_EQ(failure_of([&] { split_de_param({0.3, 0.5, -0.2, 0.1}, 1, 1, 0, 0); }),
              "Dimension not matched in de_param");
    const sarima_parameters regular = split_de_param({0.3, 0.5, -0.2}, 1, 1, 0, 0);
    EXPECT_EQ(regular.mean, 0.3);
    EXPECT_EQ(regular.ar, V{0.5});
    EXPECT_EQ(regular.ma, V{-0.2});
    EXPECT_TRUE(regular.seasonalAr.empty());
    EXPECT_TRUE(regular.seasonalMa.empty());
    // With orders (2, 1, 1, 2), the vector splits after the mean 1 as AR {2, 3}, MA {4}, seasonal
    // AR {5} and seasonal MA {6, 7}.
    const sarima_parameters seasonal = split_de_param({1, 2, 3, 4, 5, 6, 7}, 2, 1, 1, 2);
    EXPECT_EQ(seasonal.ar, (V{2, 3}));
    EXPECT_EQ(seasonal.ma, V{4});
    EXPECT_EQ(seasonal.seasonalAr, V{5});
    EXPECT_EQ(seasonal.seasonalMa, (V{6, 7}));
}

}  // namespace
