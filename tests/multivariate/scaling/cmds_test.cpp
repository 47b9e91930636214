// Classical scaling: distances of planar points come back; dimension and size edges; messages.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "multivariate/scaling/scaling_functions.h"
#include "tests/addin/range_builder.h"

using namespace velquor;

namespace {

// Builds the full symmetric matrix of planar Euclidean distances, with a zero diagonal.
CellMatrix distances_of(const double (*points)[2], std::size_t n) {
    CellMatrix d(n, n);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            d(i, j) = std::hypot(points[i][0] - points[j][0], points[i][1] - points[j][1]);
    return d;
}

TEST(Cmds, PlanarPointsGiveBackTheirDistances) {
    const double points[][2] = {{0, 0}, {3, 0}, {0, 4}, {1, 1}, {2, 5}, {-3, 2}};
    const CellMatrix D = distances_of(points, 6);
    // Coordinates are only fixed up to rotation, reflection and shift, so the check compares
    // pairwise distances, not positions.
    const CellMatrix X = cmds(D, range_of({{2.0}}));
    ASSERT_EQ(X.RowsInStructure(), 6u);
    ASSERT_EQ(X.ColumnsInStructure(), 2u);
    for (std::size_t i = 0; i < 6; ++i)
        for (std::size_t j = 0; j < 6; ++j) {
            const double dx = X(i, 0).NumericValue() - X(j, 0).NumericValue();
            const double dy = X(i, 1).NumericValue() - X(j, 1).NumericValue();
            // Each of the 36 ordered pairs, including the zero diagonal, must reproduce its
            // distance to 1e-10.
            EXPECT_NEAR(std::hypot(dx, dy), D(i, j).NumericValue(), 1e-10) << i << "," << j;
        }
    // One dimension: the first principal axis alone.
    EXPECT_EQ(cmds(D, range_of({{1.0}})).ColumnsInStructure(), 1u);
}

TEST(Cmds, DimensionAndSizeEdges) {
    // dim above n is cut to n; one object gives one coordinate 0.
    const CellMatrix single = cmds(range_of({{0.0}}), range_of({{5.0}}));
    ASSERT_EQ(single.RowsInStructure(), 1u);
    ASSERT_EQ(single.ColumnsInStructure(), 1u);
    EXPECT_EQ(single(0, 0).NumericValue(), 0.0);
    // Two points 3 apart: B = [2.25 -2.25; -2.25 2.25] has eigenvalues 4.5 and 0.
    const CellMatrix pair = cmds(range_of({{0.0, 3.0}, {3.0, 0.0}}), range_of({{3.0}}));
    ASSERT_EQ(pair.ColumnsInStructure(), 2u);
    // Eigenvalue 4.5 with eigenvector (1, -1)/√2 places the points at ±sqrt(4.5)/√2 = ±1.5, so
    // they differ by 3 whatever the sign.
    EXPECT_NEAR(std::fabs(pair(0, 0).NumericValue() - pair(1, 0).NumericValue()), 3.0, 1e-14);
    // The coordinate belonging to the zero eigenvalue is only required to be near 0, within 1e-7.
    EXPECT_NEAR(pair(0, 1).NumericValue(), 0.0, 1e-7);
}

TEST(Cmds, Messages) {
    // 5 > 1 + 1: no Euclidean placement, a negative eigenvalue within three dimensions.
    const CellMatrix broken = range_of({{0.0, 1.0, 5.0}, {1.0, 0.0, 1.0}, {5.0, 1.0, 0.0}});
    // A dim of 0 and a blank dim cell are both refused with the same message.
    const struct {
        CellMatrix D, dim;
        std::string message;
    } cases[] = {
        {broken, range_of({{3.0}}), "There is no solution in cmds()"},
        {range_of({{0.0, 1.0}}), range_of({{1.0}}), "Input distance matrix must be a square matrix"},
        {range_of({{0.0, "x"}, {1.0, 0.0}}), range_of({{1.0}}), "non number cell asked to be a number"},
        {broken, range_of({{0.0}}), "dim must be a positive integer"},
        {broken, CellMatrix(1, 1), "dim must be a positive integer"},
    };
    for (const auto& c : cases) EXPECT_EQ(failure_of([&] { cmds(c.D, c.dim); }), c.message) << c.message;
}

}  // namespace
