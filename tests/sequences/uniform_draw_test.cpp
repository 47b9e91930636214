// Park and Miller's minimal standard generator inside the integer draw: its published values,
// negative seeds, the rounding at the top of the range, and the seeds it cannot leave.
#include <gtest/gtest.h>

#include <cstdint>

#include "sequences/uniform_draw.h"
#include "tests/addin/range_builder.h"

using namespace velquor;

namespace {
constexpr std::int64_t modulus = 2147483647;

std::int64_t power_mod(std::int64_t base, std::int64_t e) {
    std::int64_t r = 1;
    for (base %= modulus; e; e >>= 1, base = base * base % modulus)
        if (e & 1) r = r * base % modulus;
    return r;
}
}  // namespace

TEST(UniformDraw, SeedsFollowTheMinimalStandardGenerator) {
    int seed = 1;
    for (std::int64_t expected : {16807LL, 282475249LL, 1622650073LL}) {
        I4_UNIFORM_AB(1, 10, seed);
        EXPECT_EQ(seed, expected);
    }
    seed = 1;
    for (int k = 0; k < 10000; ++k) I4_UNIFORM_AB(0, 5, seed);
    EXPECT_EQ(seed, 1043618065);  // Park and Miller's check value

    seed = -1;
    I4_UNIFORM_AB(1, 10, seed);
    EXPECT_EQ(seed, 2147483647 - 16807);
    seed = -123456789;  // 16807 * seed modulo 2^31 - 1, taken in 0 to 2^31 - 2
    I4_UNIFORM_AB(1, 10, seed);
    EXPECT_EQ(seed, ((16807 * -123456789LL) % modulus + modulus) % modulus);
}

TEST(UniformDraw, ValuesRoundingAndOrderOfTheEnds) {
    int seed = 100;
    EXPECT_EQ(I4_UNIFORM_AB(1, 10, seed), 1);
    EXPECT_EQ(seed, 1680700);

    // Exchanged ends give the same value and the same next seed; equal ends still step.
    for (int start : {5, 777, 2000000000, -99}) {
        int s1 = start, s2 = start, s3 = start;
        EXPECT_EQ(I4_UNIFORM_AB(3, 40, s1), I4_UNIFORM_AB(40, 3, s2));
        EXPECT_EQ(s1, s2);
        EXPECT_EQ(I4_UNIFORM_AB(7, 7, s3), 7);
        EXPECT_EQ(s3, s1);
    }

    // A new seed of 2^31 - 64 or more is 2^31 in single precision: r = 1, v = b + 0.5, which
    // rounds up to b + 1 and is clamped to b.
    const std::int64_t inverse = power_mod(16807, modulus - 2);
    for (std::int64_t target : {2147483584LL, 2147483600LL, 2147483646LL}) {
        seed = static_cast<int>(target * inverse % modulus);
        EXPECT_EQ(I4_UNIFORM_AB(1, 10, seed), 10);
        EXPECT_EQ(seed, target);
    }
    // New seed 1: v is a - 0.5 in single precision, rounded away to a - 1 and clamped to a.
    seed = static_cast<int>(1 * inverse % modulus);
    EXPECT_EQ(I4_UNIFORM_AB(-4, 4, seed), -4);
    // Negative ranges round half away from zero: new seed 2^30 gives r = 0.5 exactly and
    // v = 0.5 * (-10.5) + 0.5 * (-2.5) = -6.5, rounded to -7.
    seed = static_cast<int>((std::int64_t{1} << 30) * inverse % modulus);
    EXPECT_EQ(I4_UNIFORM_AB(-10, -3, seed), -7);
    // Positive: 0.5 * 2.5 + 0.5 * 10.5 = 6.5, rounded to 7.
    seed = static_cast<int>((std::int64_t{1} << 30) * inverse % modulus);
    EXPECT_EQ(I4_UNIFORM_AB(3, 10, seed), 7);
}

TEST(UniformDraw, SeedZeroThrowsAMessage) {
    int seed = 0;
    EXPECT_EQ(failure_of([&] { I4_UNIFORM_AB(1, 10, seed); }), unusable_seed_message);
    EXPECT_EQ(seed, 0);
    for (int start : {2147483647, -2147483647}) {
        seed = start;
        EXPECT_EQ(I4_UNIFORM_AB(4, 9, seed), 4);
        EXPECT_EQ(seed, 0);
        EXPECT_EQ(failure_of([&] { I4_UNIFORM_AB(4, 9, seed); }),
                  "The seed cannot be used for Latin hypercube sampling; choose another seed");
    }
}
