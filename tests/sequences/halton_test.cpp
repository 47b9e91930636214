// Halton points: the documented doubles exactly, base-2 inverses against bit reversal, and the
// prime bases against a sieve.
#include <gtest/gtest.h>

#include <cmath>

#include "sequences/halton.h"
#include "sequences/halton_bases.h"

using namespace velquor;

TEST(Halton, FirstPointsAreTheDocumentedDoubles) {
    row_matrix points = {{9.0}};  // emptied first
    halton_numbers(4, 3, points);
    const double third = 1.0 / 3;
    // 3/5 is the product 3 x 0.2: one unit in the last place above the double nearest 0.6.
    const row_matrix expected = {{0.5, third, 0.2},
                                 {0.25, 2 * third, 0.4},
                                 {0.75, third / 3, std::nextafter(0.6, 1.0)},
                                 {0.125, third + third / 3, 0.8}};
    EXPECT_EQ(points, expected);
    EXPECT_EQ(points[1][1], 2.0 / 3);

    halton_numbers(0, 3, points);
    EXPECT_TRUE(points.empty());
}

TEST(Halton, BaseTwoIsTheBitReversedIndex) {
    row_matrix points;
    halton_numbers(4096, 1, points);
    ASSERT_EQ(points.size(), 4096u);
    for (std::uint32_t k = 1; k <= 4096; ++k) {
        std::uint32_t reversed = 0;
        for (int b = 0; b < 13; ++b) reversed |= ((k >> b) & 1) << (12 - b);
        ASSERT_EQ(points[k - 1], std::vector<double>{std::ldexp(reversed, -13)}) << k;
    }
}

TEST(Halton, WideTablesUseTheNextPrimes) {
    row_matrix points;
    halton_numbers(2, 1112, points);
    ASSERT_EQ(points.size(), 2u);
    ASSERT_EQ(points[0].size(), 1112u);
    // Column j (from 1) of point 1 is 1 / p_j, of point 2 it is 2 / p_j.
    for (auto [column, base] : {std::pair{10, 29.0}, {11, 31.0}, {1111, 8933.0}, {1112, 8941.0}}) {
        EXPECT_EQ(points[0][column - 1], 1.0 / base) << column;
        EXPECT_EQ(points[1][column - 1], 2 * (1.0 / base)) << column;
    }

    // The bases are the primes in order, as a sieve finds them.
    std::vector<bool> composite(20000);
    std::vector<std::uint32_t> sieved;
    for (std::uint32_t i = 2; i < composite.size(); ++i) {
        if (composite[i]) continue;
        sieved.push_back(i);
        for (std::uint32_t j = i * i; j < composite.size(); j += i) composite[j] = true;
    }
    std::vector<std::uint32_t> bases;
    for (std::size_t k = 0; k < sieved.size(); ++k) ASSERT_EQ(next_halton_base(bases), sieved[k]) << k;
    EXPECT_EQ(bases, sieved);
}
