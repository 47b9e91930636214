// draw_normals against a replay of the generator and the Box-Muller formula, simulate_arma's
// warm-up, and the two worksheet functions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/addin/range_builder.h"
#include "timeseries/arima/arima_functions.h"
#include "timeseries/arima/draw_normals.h"
#include "timeseries/arima/simulate_arma.h"

using namespace velquor;

namespace {

// Checks draw_normals against replay, a direct rewrite of the documented draw on std::mt19937. It
// then checks simulate_arma's warm-up and the arima_simulate and sarima_simulate tables built from
// it. Results are compared exactly, so any change in how many generator outputs a draw consumes,
// or in their order, shows up. left_out, a 1x1 empty matrix, marks an omitted argument, and
// failure_of reports the message a call fails with.
const CellMatrix left_out(1, 1);
// Wraps one cell value as a 1x1 matrix for scalar arguments.
CellMatrix one(const CellValue& v) { return CellMatrix(v); }

// The documented draw, written out on the standard library's MT19937.
std::vector<double> replay(std::size_t n, double mean, double sd, std::uint32_t seed) {
    // Each normal consumes two generator outputs, u1 and then u2.
    std::mt19937 g(seed);
    std::vector<double> z(n);
    for (double& v : z) {
        // Adding 0.5 before dividing by 2^32 keeps u1 strictly between 0 and 1, so the logarithm
        // stays finite.
        const double u1 = (static_cast<double>(g()) + 0.5) / 4294967296.0;
        const double u2 = (static_cast<double>(g()) + 0.5) / 4294967296.0;
        v = ((std::sqrt(-2.0 * std::log(u1)) * sd) * std::cos(6.28318530717958 * u2)) + mean;
    }
    return z;
}

// Reads column 1 below the header row, which holds the simulated values of a table.
std::vector<double> column1(const CellMatrix& t) {
    std::vector<double> v;
    for (std::size_t r = 1; r < t.RowsInStructure(); ++r) v.push_back(t(r, 1).NumericValue());
    return v;
}

TEST(DrawNormals, ReplaysTheGeneratorAndBoxMuller) {
    // The replay's generator is the reference MT19937.
    std::mt19937 reference(5489);
    // The C++ standard fixes the 10000th output of a default-seeded mt19937 (seed 5489) as
    // 4123659995, which confirms the generator itself.
    reference.discard(9999);
    EXPECT_EQ(reference(), 4123659995u);

    EXPECT_EQ(draw_normals(1000, 2.5, 1.5, 5489), replay(1000, 2.5, 1.5, 5489));
    EXPECT_EQ(draw_normals(7, 0.0, 1.0, 42), replay(7, 0.0, 1.0, 42));
    // sd 0 multiplies the Box-Muller term away, leaving exactly the mean.
    EXPECT_EQ(draw_normals(4, -3.0, 0.0, 9), std::vector<double>(4, -3.0));
    EXPECT_TRUE(draw_normals(0, 0.0, 1.0, 9).empty());
    // The moments of many draws.
    const std::vector<double> z = draw_normals(200000, 1.0, 2.0, 17);
    double sum = 0, squares = 0;
    for (double v : z) {
        sum += v;
        squares += (v - 1.0) * (v - 1.0);
    }
    // With 200000 draws, the sample mean and standard deviation should land within 0.02 of 1 and
    // 2.
    EXPECT_NEAR(sum / z.size(), 1.0, 0.02);
    EXPECT_NEAR(std::sqrt(squares / z.size()), 2.0, 0.02);
}

TEST(SimulateArma, WarmUpThenMean) {
    // Uses the same seed and sd as the calls below, so e holds the draws simulate_arma consumes,
    // warm-up draws first.
    const std::vector<double> e = replay(6, 0.0, 2.0, 3);
    // No lists: white noise, no warm-up.
    const std::vector<double> noise = simulate_arma(6, {}, {}, 1.0, 2.0, 3);
    for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(noise[k], 1.0 + e[k]);
    // AR(1): one warm-up step, then mean + e[1] + 0.5 e[0].
    const std::vector<double> ar = simulate_arma(3, {0.5}, {}, 1.0, 2.0, 3);
    // The warm-up value e[0] carries no mean; the mean of 1 is added outside the recursion.
    EXPECT_EQ(ar[0], 1.0 + (e[1] + 0.5 * e[0]));
    EXPECT_EQ(ar[1], 1.0 + (e[2] + 0.5 * (e[1] + 0.5 * e[0])));
    // MA(2) with a two-step warm-up: y[t] = e[t] + 0.4 e[t-1] - 0.3 e[t-2].
    const std::vector<double> ma = simulate_arma(2, {}, {0.4, -0.3}, 0.0, 2.0, 3);
    EXPECT_EQ(ma[0], e[2] + 0.4 * e[1] + -0.3 * e[0]);
    EXPECT_EQ(ma[1], e[3] + 0.4 * e[2] + -0.3 * e[1]);
}

TEST(ArimaSimulate, TitlesDefaultsAndSeededPaths) {
    // Five points with seed 8 give a header row plus five rows, numbered 1 to 5 in column 0.
    const CellMatrix w = arima_simulate(one(5.0), left_out, left_out, left_out, left_out, left_out, one(8.0));
    ASSERT_EQ(w.RowsInStructure(), 6u);
    ASSERT_EQ(w.ColumnsInStructure(), 2u);
    EXPECT_EQ(w(0, 0).StringValue(), "#");
    EXPECT_EQ(w(0, 1).StringValue(), "ARIMA(0,0,0)");
    const std::vector<double> e = replay(5, 0.0, 1.0, 8);
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(w(k + 1, 0).NumericValue(), k + 1.0);
        EXPECT_EQ(w(k + 1, 1).NumericValue(), 0.1 + e[k]);  // the default mean is 0.1 here
    }
    // With everything else left out, sarima_simulate uses mean 0, unlike arima_simulate.
    const CellMatrix s = sarima_simulate(one(5.0), left_out, left_out, left_out, left_out, left_out, left_out, left_out,
                                         left_out, left_out, one(8.0));
    EXPECT_EQ(s(0, 1).StringValue(), "SARIMA(0,0,0)x(0,0,0)_0");
    for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(s(k + 1, 1).NumericValue(), 0.0 + e[k]);

    // ARIMA(1,1,0): the list [1.5, -0.5], and 2.9 points give 2.
    const CellMatrix a = arima_simulate(one(2.9), one(0.0), one(0.5), one(1.0), left_out, left_out, one(4.0));
    EXPECT_EQ(a(0, 1).StringValue(), "ARIMA(1,1,0)");
    // The table matches simulate_arma called directly with the integrated AR list and seed 4.
    EXPECT_EQ(column1(a), simulate_arma(2, {1.5, -0.5}, {}, 0.0, 1.0, 4));
    // Same seed, same path.
    const CellMatrix again = arima_simulate(one(2.9), one(0.0), one(0.5), one(1.0), left_out, left_out, one(4.0));
    EXPECT_EQ(column1(again), column1(a));
    // sigma 0: the mean everywhere.
    const CellMatrix flat = arima_simulate(one(3.0), one(7.0), range_of({{0.5, 0.2}}), left_out, one(0.3), one(0.0),
                                           one(1.0));
    EXPECT_EQ(column1(flat), std::vector<double>(3, 7.0));
}

TEST(SarimaSimulate, SeasonalRandomWalk) {
    // Ten points with period 4 and seasonal difference 1. The four warm-up steps bring the draws
    // to 14 in all.
    const CellMatrix t = sarima_simulate(one(10.0), left_out, left_out, left_out, left_out, one(4.0), left_out, one(1.0),
                                         left_out, left_out, one(21.0));
    EXPECT_EQ(t(0, 1).StringValue(), "SARIMA(0,0,0)x(0,1,0)_4");
    // Four warm-up steps y[t] = e[t], then y[t] = y[t-4] + e[t].
    const std::vector<double> e = replay(14, 0.0, 1.0, 21);
    std::vector<double> y(e.begin(), e.begin() + 4);
    for (std::size_t k = 4; k < 14; ++k) y.push_back(y[k - 4] + e[k]);
    // Only the ten values after the warm-up reach the table.
    EXPECT_EQ(column1(t), std::vector<double>(y.begin() + 4, y.end()));

    // The two-row MA column sets q = 2 in the title.
    const CellMatrix full = sarima_simulate(one(3.0), one(1.0), one(0.5), one(1.0), range_of({{0.2}, {0.1}}), one(12.0),
                                            one(0.3), one(1.0), one(-0.4), one(2.0), one(6.0));
    EXPECT_EQ(full(0, 1).StringValue(), "SARIMA(1,1,2)x(1,1,1)_12");
}

TEST(ArimaSimulate, MessagesInCheckOrder) {
    const CellMatrix L = left_out, square = range_of({{1.0, 2.0}, {3.0, 4.0}});
    const std::string points = "Input numPoints must be a positive integer";
    auto A = [&](CellMatrix n, CellMatrix mean, CellMatrix ar, CellMatrix d, CellMatrix ma, CellMatrix sd,
                 CellMatrix seed) { return failure_of([=] { arima_simulate(n, mean, ar, d, ma, sd, seed); }); };
    // numPoints has no default: left out or text gives one message. Zero gives that message with a
    // trailing r, and it is checked before mean.
    EXPECT_EQ(A(L, L, L, L, L, L, L), points);
    EXPECT_EQ(A(one("x"), L, L, L, L, L, L), points);
    EXPECT_EQ(A(one(0.0), one("m"), L, L, L, L, L), points + "r");
    EXPECT_EQ(A(one(1.0), one("m"), L, L, L, L, L), "Input mean must be a number");
    // arima_simulate names the lists in lower case in its messages; sarima_simulate uses AR and
    // MA.
    EXPECT_EQ(A(one(1.0), L, square, L, L, L, L), "Input ar must be numbers");
    // ma is read before d, so a bad ma wins over a text d.
    EXPECT_EQ(A(one(1.0), L, L, one("d"), square, L, L), "Input ma must be numbers");
    EXPECT_EQ(A(one(1.0), L, L, one("d"), L, L, L), "Input d must be a non-negative integer");
    // A negative d gives a message that differs from the text case by a trailing r.
    EXPECT_EQ(A(one(1.0), L, L, one(-1.0), L, L, L), "Input d must be a non-negative integerr");
    EXPECT_EQ(A(one(1.0), L, L, L, L, one(-0.5), L), "Input sigma must be a non-negative number");
    EXPECT_EQ(A(one(1.0), L, L, L, L, L, one(-1.0)), "Input seed must be a non-negative integer");
    // Sizes from user integers are formed in 64 bits, never wrapped.
    EXPECT_EQ(A(one(2147483647.0), L, L, L, L, L, L), "The result table is too large");
    // Ten points pass the table size check, but a huge d makes the number of random draws too
    // large.
    EXPECT_EQ(A(one(10.0), L, L, one(2147483647.0), L, L, L), "The number of random draws is too large");

    // S leaves mean and seed out. It walks the seasonal checks in the order period, seasonal AR,
    // seasonal MA, seasonal D.
    auto S = [&](CellMatrix n, CellMatrix ar, CellMatrix d, CellMatrix ma, CellMatrix s, CellMatrix sar, CellMatrix sd_,
                 CellMatrix sma, CellMatrix sigma) {
        return failure_of([=] { sarima_simulate(n, L, ar, d, ma, s, sar, sd_, sma, sigma, L); });
    };
    EXPECT_EQ(S(one(1.0), square, L, L, L, L, L, L, L), "Input AR must be numbers");
    EXPECT_EQ(S(one(1.0), L, one(-1.0), square, L, L, L, L, L), "Input MA must be numbers");
    // A negative d is reported before a negative period.
    EXPECT_EQ(S(one(1.0), L, one(-1.0), L, one(-1.0), L, L, L, L), "Input d must be a non-negative integerr");
    EXPECT_EQ(S(one(1.0), L, L, L, one(-1.0), square, L, L, L), "Input seasonalPeriod must be a non-negative integer");
    EXPECT_EQ(S(one(1.0), L, L, L, L, square, one(-1.0), L, L), "Input seasonalAR must be numbers");
    EXPECT_EQ(S(one(1.0), L, L, L, L, L, one(-1.0), square, L), "Input seasonalMA must be numbers");
    EXPECT_EQ(S(one(1.0), L, L, L, L, L, one(-1.0), L, one(-1.0)), "Input seasonalD must be a non-negative integer");
    // The full lists are sized (and refused) before sigma is read.
    EXPECT_EQ(S(one(5.0), L, L, L, one(2147483647.0), L, L, one(0.5), one(-1.0)),
              "The number of random draws is too large");
    EXPECT_EQ(S(one(5.0), L, L, L, L, L, L, L, one(-1.0)), "Input sigma must be a non-negative number");
    // A huge numPoints with every other input left out is refused as too large a table.
    EXPECT_EQ(S(one(2147483647.0), L, L, L, L, L, L, L, L), "The result table is too large");
}

}  // namespace
