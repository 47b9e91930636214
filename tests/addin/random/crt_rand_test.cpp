#include <gtest/gtest.h>

#include "addin/random/crt_rand.h"

using namespace velquor;

TEST(CrtRand, GivesTheWindowsRuntimeStream) {
    // The stream the Windows runtime prints for srand(1), as widely published.
    vq_srand(1);
    for (int expected : {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464})
        EXPECT_EQ(vq_rand(), expected);
    // By the formula: srand(0) gives (2531011 >> 16) & 0x7FFF first.
    vq_srand(0);
    EXPECT_EQ(vq_rand(), 2531011 >> 16);
}

TEST(CrtRand, ReseedingRepeatsAndValuesStayInRange) {
    vq_srand(4294967295u);
    int first[50];
    for (int& v : first) {
        v = vq_rand();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, vq_rand_max);
    }
    vq_srand(4294967295u);
    for (int v : first) EXPECT_EQ(vq_rand(), v);
}
