// Sobol points: the published first points, one point per half-cube over the first 2^d points,
// exact multiples of 2^-62, and tables that depend on their arguments alone.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sequences/sobol.h"

using namespace velquor;

namespace {
row_matrix points_of(int numbers, int dimension) {
    row_matrix points;
    sobol_numbers(numbers, dimension, points);
    return points;
}
}  // namespace

TEST(Sobol, FirstPointsInThreeDimensions) {
    const row_matrix expected = {{0.5, 0.5, 0.5},       {0.75, 0.25, 0.75},     {0.25, 0.75, 0.25},
                                 {0.375, 0.375, 0.625}, {0.875, 0.875, 0.125},  {0.625, 0.125, 0.375},
                                 {0.125, 0.625, 0.875}, {3.0 / 16, 5.0 / 16, 5.0 / 16}};
    EXPECT_EQ(points_of(8, 3), expected);
    const row_matrix one = points_of(8, 1);
    ASSERT_EQ(one.size(), 8u);
    for (std::size_t r = 0; r < 8; ++r) EXPECT_EQ(one[r], std::vector<double>{expected[r][0]});
}

TEST(Sobol, FirstPointOfTheWidestTableIsOneHalfEverywhere) {
    const row_matrix points = points_of(1, 1111);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0], std::vector<double>(1111, 0.5));
}

// Property A: the first 2^d points, the origin included, put one point in each of the 2^d
// cubes of side 1/2. Every coordinate is k / 2^62 for an integer k below 2^62.
TEST(Sobol, OnePointPerHalfCubeOverTheFirstTwoToTheDPoints) {
    for (std::uint32_t d = 1; d <= 16; ++d) {
        Sobol generator;
        std::uint32_t seed = generator.start_seed;
        std::vector<bool> occupied(std::size_t{1} << d);
        for (std::size_t p = 0; p < occupied.size(); ++p) {
            generator.next(d, seed);
            ASSERT_EQ(generator.point.size(), d);
            std::size_t cube = 0;
            for (std::uint32_t i = 0; i < d; ++i) {
                const double x = generator.point[i];
                ASSERT_TRUE(x >= 0.0 && x < 1.0) << x;
                const double scaled = std::ldexp(x, 62);
                ASSERT_EQ(scaled, std::floor(scaled));
                if (x >= 0.5) cube |= std::size_t{1} << i;
            }
            ASSERT_FALSE(occupied[cube]) << "dimension " << d << ", point " << p;
            occupied[cube] = true;
        }
        EXPECT_EQ(seed, 1u << d);
    }
}

TEST(Sobol, TablesDependOnTheirArgumentsAlone) {
    const row_matrix narrow = points_of(300, 7);
    const row_matrix wide = points_of(300, 40);
    const row_matrix other = points_of(50, 1111);  // another dimension between equal calls
    ASSERT_EQ(other.size(), 50u);
    EXPECT_EQ(points_of(300, 7), narrow);
    for (std::size_t r = 0; r < narrow.size(); ++r)
        EXPECT_EQ(std::vector<double>(wide[r].begin(), wide[r].begin() + 7), narrow[r]) << r;

    // One generator asked for a second dimension starts that dimension's sequence afresh.
    Sobol generator;
    std::uint32_t seed = 0, three = 3, seven = 7;
    for (int k = 0; k < 5; ++k) generator.next(three, seed);
    seed = 0;
    generator.next(seven, seed);
    for (std::size_t r = 0; r < 20; ++r) {
        generator.next(seven, seed);
        EXPECT_EQ(generator.point, narrow[r]) << r;
    }
}
