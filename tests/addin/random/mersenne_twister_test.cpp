/*
 * Checks the project's Mersenne Twister against reference_mt19937, which is written from the
 * published definition. Several seeds must give the same 32-bit draws, the uniform must be the
 * draw plus one half over 2^32, and seed zero must be replaced by a clock seed that seed()
 * reports.
 */
#include <gtest/gtest.h>

#include "addin/random/mersenne_twister.h"
#include "reference_mt19937.h"

using namespace velquor;

TEST(MersenneTwister, FollowsThePublishedGeneratorForSeveralSeeds) {
    for (std::uint32_t seed : {1u, 7u, 5489u, 4294967295u}) {
        mersenne_twister generator(seed);
        reference_mt19937 reference(seed);
        EXPECT_EQ(generator.seed(), seed);
        for (int k = 0; k < 2000; ++k) ASSERT_EQ(generator.next_int32(), reference.next()) << seed << " draw " << k;
    }
    // The published first output for the default seed.
    EXPECT_EQ(mersenne_twister(5489).next_int32(), 3499211612u);
}

TEST(MersenneTwister, UniformIsHalfAStepAboveTheOutputOver2To32) {
    mersenne_twister generator(42);
    reference_mt19937 reference(42);
    for (int k = 0; k < 1000; ++k) {
        // Adding 0.5 keeps every uniform strictly inside (0, 1): a draw of 0 gives 0.5/2^32, and
        // 2^32-1 gives (2^32-0.5)/2^32, both exact in a double.
        const double expected = (static_cast<double>(reference.next()) + 0.5) / 4294967296.0;
        const double u = generator.next_uniform();
        ASSERT_EQ(u, expected);
        ASSERT_GT(u, 0.0);
        ASSERT_LT(u, 1.0);
    }
}

TEST(MersenneTwister, SeedZeroTakesAFreshClockSeedEachTime) {
    mersenne_twister a(0), b(0);
    EXPECT_NE(a.seed(), b.seed());
    // The stream is the one of the seed actually taken.
    reference_mt19937 reference(a.seed());
    for (int k = 0; k < 10; ++k) EXPECT_EQ(a.next_int32(), reference.next());
}
