// Iterative scaling: one sweep of three points in one dimension against a replay written here
// (the published MT19937 for the start, the Windows runtime's rand formula for the shuffles),
// repeatability, centring and the degenerate inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <utility>

#include "multivariate/scaling/iterative_scaling.h"
#include "multivariate/scaling/scaling_functions.h"
#include "tests/addin/range_builder.h"

using namespace velquor;

namespace {

// These are the distances of a 3-4-5 right triangle, which can be placed exactly in two
// dimensions.
const CellMatrix triangle = range_of({{0.0, 3.0, 4.0}, {3.0, 0.0, 5.0}, {4.0, 5.0, 0.0}});

TEST(Mds, OneSweepFollowsTheReplay) {
    const std::uint32_t seed = 11;
    // The scale 5 is the largest distance, and the start positions are drawn in the range 0 to 5.
    const double D[3][3] = {{0, 3, 4}, {3, 0, 5}, {4, 5, 0}}, scale = 5.0;
    std::mt19937 twister(seed);
    double x[3];
    // Each 32-bit MT19937 output u becomes (u + 0.5) / 2^32. This lies strictly between 0 and 1
    // and is then multiplied by the scale.
    for (double& v : x) v = (static_cast<double>(twister()) + 0.5) / 4294967296.0 * scale;
    std::uint32_t state = seed;
    auto draw = [&] {
        // A linear congruential step modulo 2^32. Bits 16 to 30 give a draw in the range 0 to
        // 32767.
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 0x7FFF);
    };
    int order1[3] = {0, 1, 2}, order2[3] = {0, 1, 2};
    // A Fisher-Yates shuffle from the back, first of order1 and then of order2, both drawn from
    // the same stream. This order of draws is what the replay must match.
    for (int* order : {order1, order2})
        for (int i = 2; i >= 1; --i) {
            const int j = draw() % (i + 1);
            if (j != i) std::swap(order[i], order[j]);
        }
    // One sweep visits every ordered pair (i, j) with i ≠ j in the shuffled orders. When the
    // current gap c is shorter than D[i][j], delta is positive and the points move apart. Adding
    // scale * 1e-10 keeps c = 0 from dividing by zero.
    for (int i : order1)
        for (int j : order2) {
            if (i == j) continue;
            const double c = std::fabs(x[i] - x[j]);
            const double delta = (D[i][j] - c) * (1.0 * 0.5) / (c + scale * 1e-10);
            const double move = (x[i] - x[j]) * delta;
            x[i] += move;
            x[j] -= move;
        }
    // The output is centred, so the replay subtracts its mean before comparing.
    const double mean = (x[0] + x[1] + x[2]) / 3.0;

    // The arguments are the distances, dim 1, one sweep and the seed.
    const CellMatrix X = mds(triangle, range_of({{1.0}}), range_of({{1.0}}), range_of({{double(seed)}}));
    ASSERT_EQ(X.RowsInStructure(), 3u);
    ASSERT_EQ(X.ColumnsInStructure(), 1u);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(X(i, 0).NumericValue(), x[i] - mean, 1e-14) << i;
}

TEST(Mds, RepeatsForASeedAndCentres) {
    // Two runs with the same seed must agree exactly, not just within a tolerance.
    const CellMatrix a = mds(triangle, range_of({{5.0}}), range_of({{40.0}}), range_of({{3.0}}));
    const CellMatrix b = mds(triangle, range_of({{5.0}}), range_of({{40.0}}), range_of({{3.0}}));
    ASSERT_EQ(a.ColumnsInStructure(), 3u);  // dim above n is cut to n
    for (std::size_t k = 0; k < 3; ++k) {
        double sum = 0.0;
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(a(i, k), b(i, k));
            sum += a(i, k).NumericValue();
        }
        // Each coordinate column sums to zero.
        EXPECT_NEAR(sum, 0.0, 1e-12);
    }
    // Forty sweeps place the triangle close to its distances.
    const CellMatrix plane = mds(triangle, range_of({{2.0}}), range_of({{40.0}}), range_of({{3.0}}));
    const double d01 = std::hypot(plane(0, 0).NumericValue() - plane(1, 0).NumericValue(),
                                  plane(0, 1).NumericValue() - plane(1, 1).NumericValue());
    // After forty sweeps in the plane, the first two points are 3 apart to within 1e-3.
    EXPECT_NEAR(d01, 3.0, 1e-3);
}

TEST(Mds, DegenerateInputsGiveZeros) {
    // One object with dim 2 gives a single column of 0. A blank seed cell is accepted.
    const CellMatrix single = mds(range_of({{0.0}}), range_of({{2.0}}), range_of({{3.0}}), CellMatrix(1, 1));
    ASSERT_EQ(single.ColumnsInStructure(), 1u);
    EXPECT_EQ(single(0, 0).NumericValue(), 0.0);
    // No non-zero target: scale 0 and no 0/0.
    const row_matrix X = mds_fit({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 2, 5, 9);
    // Every coordinate comes out exactly 0.
    for (const auto& row : X)
        for (double v : row) EXPECT_EQ(v, 0.0);
}

TEST(Mds, Messages) {
    // The single cell 1.0 serves as a valid dim, sweep count and seed, so each case breaks one
    // argument only.
    const CellMatrix one(range_of({{1.0}}));
    const struct {
        CellMatrix D, dim, sweeps, seed;
        std::string message;
    } cases[] = {
        {range_of({{0.0, 1.0}}), one, one, one, "Input distance matrix must be a square matrix"},
        {triangle, range_of({{0.0}}), one, one, "dim must be a positive integer"},
        {triangle, one, range_of({{0.0}}), one, "maxIteration must be a positive integer"},
        {triangle, one, CellMatrix(1, 1), one, "maxIteration must be a positive integer"},
        {triangle, one, one, range_of({{-1.0}}), "Input seed must be a non-negative integer"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failure_of([&] { mds(c.D, c.dim, c.sweeps, c.seed); }), c.message) << c.message;
}

}  // namespace
