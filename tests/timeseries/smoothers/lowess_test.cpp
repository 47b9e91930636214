// Lowess: the neighbourhood size, exact lines, order independence, the tricube mean, an
// independent local-regression fit, extrapolation, the worksheet's messages, degenerate windows,
// and the windows and fits against the form first written (lowess_reference.h), bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "tests/addin/range_builder.h"
#include "tests/timeseries/diagnostics/series_fixtures.h"
#include "tests/timeseries/smoothers/lowess_reference.h"
#include "timeseries/smoothers/lowess.h"
#include "timeseries/smoothers/smoother_functions.h"

using namespace velquor;

namespace {

const std::vector<double> scatter_x = {0.3, 1.1, 1.9, 2.2, 3.7, 4.1, 5.0, 5.8, 6.4, 7.9};

std::vector<double> scatter_y() {
    std::vector<double> y;
    for (double v : scatter_x) y.push_back(std::sin(v) + 0.1 * v * v);
    return y;
}

std::vector<double> smooth(const std::vector<double>& x, const std::vector<double>& y, double f, int d,
                           const std::vector<double>& points) {
    std::vector<double> result;
    lowess_smooth(x, y, lowess_window_size(x.size(), f, d), d, points, result);
    return result;
}

TEST(Lowess, WindowSize) {
    EXPECT_EQ(lowess_window_size(9, 0.6666666666666666, 1), 6u);
    EXPECT_EQ(lowess_window_size(10, 0.6666666666666666, 1), 7u);
    EXPECT_EQ(lowess_window_size(10, 0.0, 2), 4u);
    EXPECT_EQ(lowess_window_size(10, 1.0, 1), 10u);
    EXPECT_EQ(lowess_window_size(3, 0.5, 4), 6u);  // q may exceed n
}

TEST(Lowess, LinearDataStaysOnItsLine) {
    std::vector<double> y;
    for (double v : scatter_x) y.push_back(3.0 - 2.0 * v);
    const std::vector<double> points = {-1.0, 0.3, 2.0, 5.55, 12.0};
    for (int d : {1, 2}) {
        const std::vector<double> s = smooth(scatter_x, y, 0.5, d, points);
        for (std::size_t i = 0; i < points.size(); ++i) EXPECT_NEAR(s[i], 3.0 - 2.0 * points[i], 1e-9) << d;
    }
}

TEST(Lowess, PairOrderDoesNotMatter) {
    const std::vector<double> y = scatter_y();
    std::vector<std::size_t> order = {7, 2, 9, 0, 4, 1, 8, 3, 6, 5};
    std::vector<double> shuffled_x, shuffled_y;
    for (std::size_t i : order) {
        shuffled_x.push_back(scatter_x[i]);
        shuffled_y.push_back(y[i]);
    }
    for (int d : {0, 1, 2})
        EXPECT_EQ(smooth(shuffled_x, shuffled_y, 0.6, d, scatter_x), smooth(scatter_x, y, 0.6, d, scatter_x)) << d;
}

TEST(Lowess, DegreeZeroIsATricubeMean) {
    const std::vector<double> y = scatter_y();
    const double x0 = 4.0;
    // q = 6: the six points nearest to 4.0 are 1.9 ... 5.8 (indices 2 to 7), the farthest 1.9.
    const double h = x0 - 1.9;
    double sum = 0, total = 0;
    for (std::size_t i = 2; i <= 7; ++i) {
        const double u = std::fabs(scatter_x[i] - x0) / h;
        const double w = std::max(std::pow(1.0 - std::pow(u, 3), 3), lowess_weight_floor);
        sum += w * y[i];
        total += w;
    }
    EXPECT_NEAR(smooth(scatter_x, y, 0.6, 0, {x0})[0], sum / total, 1e-12);
}

TEST(Lowess, MatchesAnIndependentLocalRegression) {
    // n f = 6: weighted least squares on the six nearest points with tricube weights (the farthest
    // weighted 0 there), from an independent least-squares solver. 9.0 lies beyond the largest x.
    const std::vector<double> points = {0.0, 1.5, 3.0, 4.1, 6.0, 9.0};
    const std::vector<double> expected[2] = {
        {0.2741157519516378, 1.0290975403663074, 1.065017269456353, 1.040692627774959, 3.4099857506443616,
         9.424446437558421},
        {-0.036912944647904844, 1.1830900222592036, 1.0224079104514288, 0.8879493055151926, 3.3240445111466315,
         9.746280896477433}};
    for (int d : {1, 2}) {
        const std::vector<double> s = smooth(scatter_x, scatter_y(), 0.6, d, points);
        for (std::size_t i = 0; i < points.size(); ++i) EXPECT_NEAR(s[i], expected[d - 1][i], 1e-6) << d << " " << i;
    }
}

TEST(Lowess, WorksheetTable) {
    const CellMatrix x = column_of(scatter_x, " dose "), y = column_of(scatter_y(), "response");
    // Degree 2.9 reads as 2; the points default to x under its trimmed header.
    const CellMatrix t = lowess(x, y, left_out, one(0.6), one(2.9));
    ASSERT_EQ(t.RowsInStructure(), scatter_x.size() + 1);
    ASSERT_EQ(t.ColumnsInStructure(), 2u);
    EXPECT_EQ(t(0, 0).StringValue(), "dose");
    EXPECT_EQ(t(0, 1).StringValue(), "response Smoothed");
    const std::vector<double> s = smooth(scatter_x, scatter_y(), 0.6, 2, scatter_x);
    for (std::size_t i = 0; i < scatter_x.size(); ++i) {
        EXPECT_EQ(t(i + 1, 0).NumericValue(), scatter_x[i]);
        EXPECT_EQ(t(i + 1, 1).NumericValue(), s[i]);
    }
    // Given points and the defaults (2/3 and degree 1).
    const CellMatrix u = lowess(x, y, column_of({9.0, 0.0}, "at"), left_out, left_out);
    EXPECT_EQ(u(0, 0).StringValue(), "at");
    EXPECT_EQ(u(1, 1).NumericValue(), smooth(scatter_x, scatter_y(), 0.6666666666666666, 1, {9.0})[0]);
}

TEST(Lowess, Messages) {
    const CellMatrix x = series({1, 2, 3}), y = column_of({1, 4, 9}, "y");
    const CellMatrix column2 = range_of({{"a", "b"}, {1.0, 2.0}}), numeric_header = range_of({{1.0}, {2.0}});
    const std::string degree = "Input d for degree of local polynomials must be 0 or a positive integer";
    const std::string fraction = "Input fraction must be a number between 0 and 1";
    struct {
        CellMatrix x, y, points, fraction, degree;
        std::string message;
    } cases[] = {
        {range_of({{"x"}}), y, left_out, left_out, left_out, "there is no input data for x"},
        {column2, y, left_out, left_out, left_out, "Input data for x must be in one column"},
        {numeric_header, y, left_out, left_out, left_out, "Header for variable name x must be a string"},
        {x, range_of({{"y"}}), left_out, left_out, left_out, "there is no input data for y"},
        {x, column2, left_out, left_out, left_out, "Input data for y must be in one column"},
        {x, numeric_header, left_out, left_out, left_out, "Header for variable name y must be a string"},
        {x, range_of({{"y"}, {1.0}, {E}, {2.0}}), left_out, left_out, left_out, "non number cell asked to be a number"},
        {x, column_of({1, 2, 3, 4}, "y"), left_out, left_out, left_out, "The sizes of x and y must be equal"},
        {x, y, range_of({{"p"}}), left_out, left_out, "there is no input data for xForSmoothing"},
        {x, y, column2, left_out, left_out, "Input data for xForSmoothing must be in one column"},
        {x, y, numeric_header, left_out, left_out, "Header for variable name xForSmoothing must be a string"},
        {x, y, left_out, one(1.5), one(-1.0), degree},
        {x, y, left_out, left_out, one("1"), degree},
        {x, y, left_out, one(1.5), left_out, fraction},
        {x, y, left_out, one(-0.1), left_out, fraction},
        {x, y, left_out, one("half"), left_out, fraction},
        // Three points determine no polynomial of degree 3.
        {x, y, left_out, left_out, one(3.0),
         "Input d for degree of local polynomials must be less than the number of data points"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failure_of([&] { lowess(c.x, c.y, c.points, c.fraction, c.degree); }), c.message);
}

TEST(Lowess, DegenerateWindows) {
    // All x equal: no spread for the slope. Tiny x with degree 2: x^2 spreads below 1e-8 and stands
    // unscaled, a pivot far under 1e-10. Overflowing y: its spread is infinite, the estimates NaN,
    // and the p value of a NaN t fails.
    const std::string singular = "Pivot singular in matrix sweep function. Matrix is singular.";
    struct {
        std::vector<double> x, y;
        int degree;
        std::string message;
    } cases[] = {
        {{2.0, 2.0, 2.0, 2.0, 2.0}, {1.0, 3.0, 2.0, 5.0, 4.0}, 1, singular},
        {{1e-6, 2e-6, 3e-6, 4e-6, 5e-6, 6e-6}, {1.0, 3.0, 2.0, 5.0, 4.0, 6.0}, 2, singular},
        {{1.0, 2.0, 3.0, 4.0, 5.0}, {1e200, -1e200, 2e200, 0.0, 1e200}, 1,
         "a or b too big, or MAXIT too small in function betacf()"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failure_of([&] { smooth(c.x, c.y, 1.0, c.degree, {3.0}); }), c.message) << c.degree;
    // A constant y fits itself with zero slopes; degree 0 takes any window.
    const std::vector<double> flat(scatter_x.size(), 4.25);
    for (int d : {0, 1, 2}) EXPECT_NEAR(smooth(scatter_x, flat, 0.5, d, {3.0})[0], 4.25, 1e-15) << d;
    EXPECT_EQ(smooth({2.0, 2.0, 2.0}, {1.0, 2.0, 6.0}, 1.0, 0, {2.0})[0], 3.0);
}

// Sorted data with many ties, and now and then a NaN tail or infinite ends.
std::vector<double> sorted_sample(lcg_uniforms& u, std::size_t n, int kind) {
    std::vector<double> x(n);
    const double inf = std::numeric_limits<double>::infinity();
    for (double& v : x) v = kind == 0 ? u.next() * 10.0 - 3.0 : std::floor(u.next() * (kind == 1 ? 4.0 : 12.0));
    std::sort(x.begin(), x.end());
    if (kind == 3 && n > 2) {
        x.front() = -inf;
        x.back() = inf;
    }
    if (kind == 4 && n > 2) x[n - 1] = x[n - 2] = std::numeric_limits<double>::quiet_NaN();
    return x;
}

TEST(Lowess, WindowMatchesShrinkingFromBothEnds) {
    lcg_uniforms u(11);
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    for (int trial = 0; trial < 3000; ++trial) {
        const std::size_t n = 1 + static_cast<std::size_t>(u.next() * 40.0);
        const int kind = trial % 5;
        const std::vector<double> x = sorted_sample(u, n, kind);
        const std::size_t q = static_cast<std::size_t>(u.next() * static_cast<double>(n + 2));
        std::vector<double> at = {x[static_cast<std::size_t>(u.next() * static_cast<double>(n))],
                                  std::floor(u.next() * 14.0 - 2.0) + 0.5 * std::floor(u.next() * 2.0),
                                  u.next() * 20.0 - 8.0};
        if (trial % 50 == 0) at.insert(at.end(), {inf, -inf, nan, 1e300, -1e300});
        // y holds each point's index, so the old window tells its ends.
        std::vector<double> index(n), window_x, window_y, weights;
        for (std::size_t i = 0; i < n; ++i) index[i] = static_cast<double>(i);
        for (double x0 : at) {
            std::size_t lo, hi;
            lowess_window(x, q, x0, lo, hi);
            lowess_reference::neighbourhood_weights(x, index, q, x0, window_x, window_y, weights);
            ASSERT_EQ(lo, static_cast<std::size_t>(window_y.front())) << trial << " x0 " << x0 << " q " << q;
            ASSERT_EQ(hi, static_cast<std::size_t>(window_y.back())) << trial << " x0 " << x0 << " q " << q;
        }
    }
}

// The outcome of a smoothing, NaN equal to NaN, or its failure.
struct smoothing {
    std::vector<double> values;
    std::string failure;
    bool operator==(const smoothing& other) const {
        if (failure != other.failure || values.size() != other.values.size()) return false;
        for (std::size_t i = 0; i < values.size(); ++i)
            if (std::memcmp(&values[i], &other.values[i], sizeof(double)) != 0 &&
                !(std::isnan(values[i]) && std::isnan(other.values[i])))
                return false;
        return true;
    }
};

template <typename Smoother>
smoothing outcome(Smoother run) {
    smoothing s;
    s.failure = failure_of([&] { run(s.values); });
    if (!s.failure.empty() && s.failure != "(no failure)") s.values.clear();
    return s;
}

TEST(Lowess, SameBitsAsTheFirstForm) {
    // Scatters of several shapes: smooth, tied x, a large offset that makes x and x^2 nearly
    // collinear, a tiny scale, wide magnitudes, a constant or huge y, a NaN and an infinite x.
    // Points are the data's own x (unsorted) and points inside, between and beyond them.
    lcg_uniforms u(23);
    int compared = 0, failed = 0;
    for (int shape = 0; shape < 9; ++shape) {
        for (std::size_t n : {3u, 8u, 61u, 400u}) {
            std::vector<double> x(n), y(n);
            for (std::size_t i = 0; i < n; ++i) {
                const double t = u.next(), e = u.next() - 0.5;
                switch (shape) {
                    case 0: x[i] = 8.0 * t; y[i] = std::sin(x[i]) + 0.3 * e; break;
                    case 1: x[i] = std::floor(5.0 * t); y[i] = x[i] * x[i] + e; break;
                    case 2: x[i] = 1e4 + 1e-3 * t; y[i] = 2.0 + e; break;
                    case 3: x[i] = 1e3 + t; y[i] = 3.0 * x[i] + e; break;
                    case 4: x[i] = 1e-4 * t; y[i] = e; break;
                    case 5: x[i] = std::exp(30.0 * t - 15.0) * (e < 0 ? -1.0 : 1.0); y[i] = 1e6 * e; break;
                    case 6: x[i] = t; y[i] = 7.0; break;
                    case 7: x[i] = t; y[i] = 1e160 * e; break;
                    default: x[i] = i == 0 ? std::nan("") : (i == 1 ? HUGE_VAL : t); y[i] = e; break;
                }
            }
            double low = HUGE_VAL, high = -HUGE_VAL;
            for (double v : x)
                if (std::isfinite(v)) low = std::min(low, v), high = std::max(high, v);
            std::vector<double> points = x;
            for (int extra = 0; extra < 5; ++extra) points.push_back(low + (u.next() * 3.0 - 1.0) * (high - low));
            for (double f : {0.0, 0.1, 0.3, 0.6666666666666666, 1.0})
                for (int d : {0, 1, 2, 3, 4}) {
                    const std::size_t q = lowess_window_size(n, f, d);
                    if (d >= 1 && static_cast<std::size_t>(d) >= n) continue;
                    const smoothing now = outcome([&](std::vector<double>& r) { lowess_smooth(x, y, q, d, points, r); });
                    const smoothing before =
                        outcome([&](std::vector<double>& r) { lowess_reference::smooth(x, y, q, d, points, r); });
                    EXPECT_TRUE(now == before) << "shape " << shape << " n " << n << " f " << f << " d " << d
                                               << ": " << now.failure << " / " << before.failure;
                    ++compared;
                    failed += before.failure != "(no failure)";
                }
        }
    }
    // The shapes must reach the failures too, not only the fits.
    EXPECT_GT(failed, 0);
    EXPECT_LT(failed, compared / 2);
}

}  // namespace
