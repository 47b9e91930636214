// The least-squares engine against values worked by hand or from closed forms.
#include <gtest/gtest.h>

#include <cmath>

#include "models/regression/reg_stats.h"
#include "models/regression/weighted_least_squares.h"
#include "tests/data/temp_folder.h"

using namespace velquor;

namespace {

using fit_result = linear_reg_fit;

fit_result fit(const row_matrix& x, const std::vector<double>& y, const std::vector<double>& w,
               const std::vector<double>& lambda = {}) {
    return fit_linear_reg(x, y, w, lambda);
}

void expect_vectors_near(const std::vector<double>& a, const std::vector<double>& b, double relative) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], relative * (1e-300 + std::fabs(b[i]))) << i;
}

const row_matrix x4{{1, 2}, {2, 1}, {4, 3}, {5, 7}, {7, 4}, {8, 9}};
const std::vector<double> y4{3, 2, 6, 12, 8, 15};

}  // namespace

TEST(WeightedLeastSquares, IntegerWeightsEqualRepeatedRowsAndScaleCancels) {
    const std::vector<double> w{2, 1, 3, 1, 2, 1};
    row_matrix xr;
    std::vector<double> yr;
    for (std::size_t i = 0; i < w.size(); ++i)
        for (int k = 0; k < w[i]; ++k) {
            xr.push_back(x4[i]);
            yr.push_back(y4[i]);
        }
    const fit_result weighted = fit(x4, y4, w), repeated = fit(xr, yr, std::vector<double>(xr.size(), 1.0));
    expect_vectors_near(weighted.estimates, repeated.estimates, 1e-12);
    EXPECT_NEAR(weighted.r_square, repeated.r_square, 1e-14);
    EXPECT_DOUBLE_EQ(weighted.sum_weights, 10.0);

    std::vector<double> scaled(w);
    for (double& v : scaled) v *= 37.5;
    const fit_result s = fit(x4, y4, scaled);
    expect_vectors_near(s.estimates, weighted.estimates, 1e-12);
    expect_vectors_near(s.std_errors, weighted.std_errors, 1e-12);
    expect_vectors_near(s.t_values, weighted.t_values, 1e-12);
    expect_vectors_near(s.p_values, weighted.p_values, 1e-9);
}

TEST(WeightedLeastSquares, ZeroWeightRowLeavesTheSumsButCountsInTheDegreesOfFreedom) {
    row_matrix x(x4);
    std::vector<double> y(y4), w(y4.size(), 1.0);
    const fit_result without = fit(x, y, w);
    x.push_back({100, -50});
    y.push_back(1e6);
    w.push_back(0.0);
    const fit_result with = fit(x, y, w);
    expect_vectors_near(with.estimates, without.estimates, 1e-12);
    // d goes from 6 - 2 - 1 = 3 to 4; sigma scales by sqrt(3 / 4).
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(with.std_errors[i], without.std_errors[i] * std::sqrt(0.75), 1e-12);
}

TEST(WeightedLeastSquares, RidgeOnCorrelationScale) {
    // x and y with correlation 0.8 and equal spreads: lambda 1 halves the standardised slope.
    const row_matrix x{{1}, {2}, {3}, {4}};
    const std::vector<double> y{1, 3, 2, 4}, ones(4, 1.0);
    const fit_result one = fit(x, y, ones, {1.0});
    EXPECT_NEAR(one.estimates[0], 0.4, 1e-15);
    EXPECT_NEAR(one.estimates[1], 2.5 - 0.4 * 2.5, 1e-14);
    // A vector of zeros is the plain fit.
    expect_vectors_near(fit(x, y, ones, {0.0}).estimates, fit(x, y, ones).estimates, 1e-15);

    // Two identical columns: R = [[1.1, 1], [1, 1.1]], r = (0.8, 0.8): each slope 0.8 / 2.1.
    const row_matrix twin{{1, 1}, {2, 2}, {3, 3}, {4, 4}};
    const fit_result t = fit(twin, y, ones, {0.1, 0.1});
    EXPECT_NEAR(t.estimates[0], 0.8 / 2.1, 1e-14);
    EXPECT_NEAR(t.estimates[0], t.estimates[1], 1e-15);
    EXPECT_EQ(thrown_text([&] { fit(twin, y, ones); }), "Pivot singular in matrix sweep function. Matrix is singular.");

    // A constant column under ridge gets 0, and the others and the intercept stay finite.
    const row_matrix with_constant{{1, 5}, {2, 5}, {3, 5}, {4, 5}};
    const fit_result c = fit(with_constant, y, ones, {1.0, 1.0});
    EXPECT_NEAR(c.estimates[0], 0.4, 1e-15);
    EXPECT_EQ(c.estimates[1], 0.0);
    EXPECT_NEAR(c.estimates[2], 1.5, 1e-14);
    for (double v : c.std_errors) EXPECT_TRUE(std::isfinite(v));
}

TEST(WeightedLeastSquares, ExactFitGivesZeroErrorsAndTheTwoZeroRules) {
    // y = 2x + 1 with spreads 1 and 2: the residual entry is exactly 0.
    const fit_result f = fit({{1}, {3}, {1}, {3}}, {3, 7, 3, 7}, {1, 1, 1, 1});
    EXPECT_EQ(f.r_square, 1.0);
    EXPECT_EQ(f.estimates, (std::vector<double>{2.0, 1.0}));
    EXPECT_EQ(f.std_errors, (std::vector<double>{0.0, 0.0}));
    EXPECT_EQ(f.t_values, (std::vector<double>{0.0, 0.0}));
    EXPECT_EQ(f.p_values, (std::vector<double>{0.0, 1.0}));  // slope p 0, intercept p 1
}

TEST(WeightedLeastSquares, PValuesMatchStudentTClosedForms) {
    const double pi = 3.14159265358979323846;
    // d = 1 (three rows, one column): p = 1 - (2 / pi) atan|t|.
    const fit_result one = fit({{1}, {2}, {3}}, {1, 3, 2}, {1, 1, 1});
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_NEAR(one.p_values[i], 1 - 2 / pi * std::atan(std::fabs(one.t_values[i])), 1e-6) << i;
    // Two rows also use one degree of freedom.
    EXPECT_EQ(error_degrees_of_freedom(2, 1), 1.0);
    EXPECT_EQ(error_degrees_of_freedom(3, 1), 1.0);
    EXPECT_EQ(error_degrees_of_freedom(5, 1), 3.0);
    // d = 2: p = 1 - |t| / sqrt(2 + t²).
    const fit_result two = fit({{1}, {2}, {3}, {4}}, {1, 3, 2, 5}, {1, 1, 1, 1});
    for (std::size_t i = 0; i < 2; ++i) {
        const double t = two.t_values[i];
        EXPECT_NEAR(two.p_values[i], 1 - std::fabs(t) / std::sqrt(2 + t * t), 1e-6) << i;
    }
    // The slope's t by hand: b = 1.1, SSE = 8.75 - 1.1 * 5.5 = 2.7 over 2, Sxx = 5.
    EXPECT_NEAR(two.t_values[0], 1.1 / std::sqrt(1.35 / 5), 1e-12);
}

TEST(WeightedLeastSquares, Failures) {
    const std::vector<double> ones(4, 1.0);
    EXPECT_EQ(thrown_text([&] { fit({{1}, {2}, {3}}, {1, 2, 3, 4}, ones); }), "Data matrix is not conformable");
    EXPECT_EQ(thrown_text([&] { fit({{1}, {2}, {3}, {4}}, {1, 2, 3, 4}, {1, 1, 1}); }),
              "Data matrix is not conformable");
    EXPECT_EQ(thrown_text([&] { fit({{1, 2}, {2, 1}, {3, 5}, {4, 1}}, {1, 2, 3, 5}, ones, {1.0}); }),
              "ridge lambda vector size does not match the size of x");
}

TEST(RegressionStats, GuardsAndFTest) {
    regressionStats s{};
    // n = 10, p = 3, R2 = 0.5, sst = 4 * 2 = 8.
    compute_reg_stats(10, 3, 2.0, 0.5, 4.0, 2.0, s);
    EXPECT_DOUBLE_EQ(s.sst, 8.0);
    EXPECT_DOUBLE_EQ(s.sse, 4.0);
    EXPECT_DOUBLE_EQ(s.ssr, 4.0);
    EXPECT_DOUBLE_EQ(s.rmse, std::sqrt(4.0 / 7));
    EXPECT_DOUBLE_EQ(s.adj_r_square, 1 - 9 * 0.5 / 7);
    EXPECT_DOUBLE_EQ(s.f_value, 3.5);
    // Upper tail of F(2, 7) at 3.5: (1 + 2F/7)^(-7/2) for two numerator degrees of freedom.
    EXPECT_NEAR(s.p_value, std::pow(1 + 2 * 3.5 / 7, -3.5), 1e-6);
    EXPECT_EQ(s.y_pred_mean, 4.0);

    compute_reg_stats(3, 3, 3.0, 0.7, 1.0, 1.0, s);  // n = p
    EXPECT_EQ(s.rmse, 0.0);
    EXPECT_EQ(s.adj_r_square, 0.7);
    EXPECT_EQ(s.f_value, 0.0);
    EXPECT_EQ(s.p_value, 1.0);
    compute_reg_stats(9, 2, 9.0, 1.0, 1.0, 1.0, s);  // perfect fit
    EXPECT_EQ(s.sse, 0.0);
    EXPECT_EQ(s.f_value, 0.0);
    EXPECT_EQ(s.p_value, 1.0);
    compute_reg_stats(9, 1, 9.0, 0.3, 1.0, 1.0, s);  // intercept only: no F test
    EXPECT_EQ(s.f_value, 0.0);
}
