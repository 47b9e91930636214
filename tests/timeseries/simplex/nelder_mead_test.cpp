// The minimiser: known minima, the start simplex, the tie and comparison rules, the step
// limit, and objective values that are NaN or minus infinity.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "timeseries/simplex/nelder_mead.h"

using namespace velquor;

namespace {

using Vec = std::vector<double>;
const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

int calls = 0;  // objective evaluations since the test reset it

// sum of (x_j - data_j)^2, minimum 0 at data.
double quadratic(const Vec& data, const Vec& x, const Vec&) {
    ++calls;
    double f = 0;
    for (std::size_t j = 1; j < x.size(); ++j) f += (x[j] - data[j - 1]) * (x[j] - data[j - 1]);
    return f;
}

double rosenbrock(const Vec&, const Vec& x, const Vec&) {
    return 100 * (x[2] - x[1] * x[1]) * (x[2] - x[1] * x[1]) + (1 - x[1]) * (1 - x[1]);
}

// exp(x - 3) - (x - 3) - 1: minimum 0 at 3, not symmetric about it.
double skewed(const Vec&, const Vec& x, const Vec&) { return std::exp(x[1] - 3) - (x[1] - 3) - 1; }

TEST(NelderMead, FindsKnownMinima) {
    bool converged = false;
    Vec best = nelder_mead_minimize(quadratic, {1.0, -2.0, 0.5}, {0.0, 3.0, 0.0, -1.0}, {}, converged);
    EXPECT_TRUE(converged);
    ASSERT_EQ(best.size(), 5u);
    EXPECT_EQ(best[0], 0.0);
    EXPECT_NEAR(best[1], 0.0, 1e-10);
    EXPECT_NEAR(best[2], 1.0, 1e-6);
    EXPECT_NEAR(best[3], -2.0, 1e-6);
    EXPECT_NEAR(best[4], 0.5, 1e-6);

    best = nelder_mead_minimize(rosenbrock, {}, {0.0, -1.2, 1.0}, {}, converged);
    EXPECT_TRUE(converged);
    EXPECT_NEAR(best[1], 0.0, 1e-10);
    EXPECT_NEAR(best[2], 1.0, 1e-6);
    EXPECT_NEAR(best[3], 1.0, 1e-6);

    // One parameter: a reflection is kept only through the expansion branch. (A symmetric
    // objective can stop early on two vertices of equal value either side of the minimum.)
    best = nelder_mead_minimize(skewed, {}, {0.0, 1.0}, {}, converged);
    EXPECT_TRUE(converged);
    ASSERT_EQ(best.size(), 3u);
    EXPECT_NEAR(best[2], 3.0, 1e-6);
}

// Records the points of the start simplex.
Vec seen;
double record_first(const Vec&, const Vec& x, const Vec&) {
    seen.insert(seen.end(), x.begin() + 1, x.end());
    return nelder_mead_penalty;
}

TEST(NelderMead, EqualVerticesReturnTheStartConverged) {
    seen.clear();
    bool converged = false;
    const Vec best = nelder_mead_minimize(record_first, {}, {7.0, 2.0, 0.0, -4.0}, {}, converged);
    EXPECT_TRUE(converged);
    EXPECT_EQ(best, (Vec{0.0, nelder_mead_penalty, 2.0, 0.0, -4.0}));
    // The start, then each coordinate scaled by 1.05 (an exact 0 becomes 0.05); nothing more.
    EXPECT_EQ(seen, (Vec{2.0, 0.0, -4.0, 2.1, 0.0, -4.0, 2.0, 0.05, -4.0, 2.0, 0.0, -4.2}));
}

// f(2) = 1, f(2.1) = 2: the reflection 1.9 (value 1) is not below the best, so the outside
// contraction 1.95 is tried and, tying with the reflection, kept; it then ties with the best.
double step_function(const Vec&, const Vec& x, const Vec&) {
    ++calls;
    return x[1] > 2.05 ? 2.0 : 1.0;
}

TEST(NelderMead, ATiedNewPointRanksBehind) {
    calls = 0;
    bool converged = false;
    const Vec best = nelder_mead_minimize(step_function, {}, {0.0, 2.0}, {}, converged);
    EXPECT_TRUE(converged);
    EXPECT_EQ(best, (Vec{0.0, 1.0, 2.0}));  // the old vertex, not 1.95
    EXPECT_EQ(calls, 4);                    // two start vertices, reflection, contraction: no shrink
}

// Every new point is better than all before it, by a margin the test never accepts.
double always_lower(const Vec&, const Vec&, const Vec&) { return -static_cast<double>(++calls); }

TEST(NelderMead, StopsUnconvergedAfterTheStepLimit) {
    calls = 0;
    bool converged = true;
    const Vec best = nelder_mead_minimize(always_lower, {}, {0.0, 1.0, 1.0}, {}, converged);
    EXPECT_FALSE(converged);
    // 3 start calls, then 10000 steps of a reflection and an expansion each.
    EXPECT_EQ(calls, 3 + 2 * 10000);
    EXPECT_EQ(best[1], -static_cast<double>(calls));  // the expansion of the last step
}

// NaN left of 0 (where the start is), a minimum at 1 on the right.
double nan_left(const Vec&, const Vec& x, const Vec&) {
    return x[1] < 0.01 ? nan : (x[1] - 1) * (x[1] - 1) + (x[2] - 2) * (x[2] - 2);
}
double always_nan(const Vec&, const Vec&, const Vec&) { return nan; }
// Minus infinity from 1.5 on, -x below.
double falls_to_minus_infinity(const Vec&, const Vec& x, const Vec&) { return x[1] > 1.5 ? -inf : -x[1]; }

TEST(NelderMead, NaNRanksLastAndMinusInfinityFirst) {
    bool converged = false;
    Vec best = nelder_mead_minimize(nan_left, {}, {0.0, 0.0, 2.0}, {}, converged);
    EXPECT_TRUE(converged);
    EXPECT_NEAR(best[2], 1.0, 1e-6);
    EXPECT_NEAR(best[3], 2.0, 1e-6);

    // NaN everywhere never passes the test.
    best = nelder_mead_minimize(always_nan, {}, {0.0, 1.0, 1.0}, {}, converged);
    EXPECT_FALSE(converged);
    EXPECT_TRUE(std::isnan(best[1]));

    // A vertex at minus infinity becomes the best; the guard row keeps its place.
    best = nelder_mead_minimize(falls_to_minus_infinity, {}, {0.0, 1.0}, {}, converged);
    EXPECT_TRUE(converged);
    EXPECT_EQ(best[1], -inf);
    EXPECT_GT(best[2], 1.5);
}

}  // namespace
