// The Latin hypercube sampler: the worked sample, the Latin property and the number of draws
// for random sizes, the small cases, and the seeds it cannot use.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "sequences/hypercube_distances.h"
#include "sequences/hypercube_sampler.h"
#include "sequences/uniform_draw.h"
#include "tests/addin/range_builder.h"

using namespace velquor;

namespace {
// The seed after that many steps of 16807 modulo 2^31 - 1.
int stepped(int seed, std::int64_t steps) {
    std::int64_t s = seed;
    for (std::int64_t k = 0; k < steps; ++k) s = ((s * 16807) % 2147483647 + 2147483647) % 2147483647;
    return static_cast<int>(s);
}

std::int64_t draw_count(std::int64_t d, std::int64_t n, std::int64_t k) {
    return n == 1 ? d : d * (1 + k * (n - 2) * (n + 1) / 2);
}
}  // namespace

TEST(HypercubeSampler, WorkedSampleFromSeed100) {
    int seed = 100;
    const std::vector<int> sample = improved_hypercube_sample(2, 4, 5, seed);
    EXPECT_EQ(sample, (std::vector<int>{3, 2, 4, 4, 2, 3, 1, 1}));
    EXPECT_EQ(seed, stepped(100, 52));
}

TEST(HypercubeSampler, EveryDimensionIsAPermutationAfterTheExpectedDraws) {
    std::mt19937 sizes(20261214);
    for (int trial = 0; trial < 40; ++trial) {
        const int d = std::uniform_int_distribution<int>(1, 6)(sizes);
        const int n = std::uniform_int_distribution<int>(1, 40)(sizes);
        const int k = std::uniform_int_distribution<int>(1, 6)(sizes);
        const int start = std::uniform_int_distribution<int>(1, 2147483646)(sizes);
        int seed = start;
        const std::vector<int> sample = improved_hypercube_sample(d, n, k, seed);
        ASSERT_EQ(sample.size(), static_cast<std::size_t>(d * n));
        for (int i = 0; i < d; ++i) {
            std::vector<int> column;
            for (int j = 0; j < n; ++j) column.push_back(sample[j * d + i]);
            std::sort(column.begin(), column.end());
            for (int j = 0; j < n; ++j) ASSERT_EQ(column[j], j + 1) << d << " x " << n << " x " << k;
        }
        EXPECT_EQ(seed, stepped(start, draw_count(d, n, k))) << d << " x " << n << " x " << k;
    }
}

TEST(HypercubeSampler, SmallCases) {
    int seed = 42;
    EXPECT_EQ(improved_hypercube_sample(4, 1, 5, seed), std::vector<int>(4, 1));
    EXPECT_EQ(seed, stepped(42, 4));

    // Two points: point 0 holds the other value in each dimension; no candidates are dealt.
    seed = 9;
    const std::vector<int> two = improved_hypercube_sample(3, 2, 5, seed);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(two[i], 3 - two[3 + i]);
    EXPECT_EQ(seed, stepped(9, 3));

    // One dimension: the target distance is 1, so the placed values always form one run.
    seed = 31337;
    const std::vector<int> line = improved_hypercube_sample(1, 30, 5, seed);
    int low = line[29], high = line[29];
    for (int p = 28; p >= 0; --p) {
        EXPECT_TRUE(line[p] == low - 1 || line[p] == high + 1) << p;
        low = std::min(low, line[p]);
        high = std::max(high, line[p]);
    }
}

TEST(HypercubeSampler, SeedsItCannotLeaveThrowAMessage) {
    int seed = 0;
    EXPECT_EQ(failure_of([&] { improved_hypercube_sample(2, 3, 5, seed); }), unusable_seed_message);

    // 2147483647 steps to 0: one dimension of one or two points still completes.
    seed = 2147483647;
    EXPECT_EQ(improved_hypercube_sample(1, 1, 5, seed), std::vector<int>{1});
    EXPECT_EQ(seed, 0);
    seed = 2147483647;
    EXPECT_EQ(improved_hypercube_sample(1, 2, 5, seed), (std::vector<int>{2, 1}));
    EXPECT_EQ(seed, 0);
    for (int start : {2147483647, -2147483647}) {
        seed = start;
        EXPECT_EQ(failure_of([&] { improved_hypercube_sample(1, 3, 5, seed); }), unusable_seed_message);
    }
}

TEST(HypercubeSampler, SizesBeyondMemoryOrTheDrawRangeGiveAMessage) {
    const std::string message = "The Latin hypercube design is too large";
    EXPECT_EQ(failure_of([] { check_hypercube_sizes(2147483647, 2147483647, 5); }), message);
    EXPECT_EQ(failure_of([] { check_hypercube_sizes(1, 500000000, 5); }), message);  // k * n above 2^31 - 1
    EXPECT_EQ(failure_of([] { check_hypercube_sizes(3, 1000, 5); }), "(no failure)");
    int seed = 1;
    EXPECT_EQ(failure_of([&] { improved_hypercube_sample(2147483647, 2147483647, 5, seed); }), message);
    EXPECT_EQ(seed, 1);
}

TEST(HypercubeDistances, BothFormsGiveTheSmallestSquaredDistance) {
    // (1, 1) to (4, 5) and (2, 3): 25 and 5.
    const int candidate[] = {1, 1}, placed[] = {4, 5, 2, 3};
    const double columns[] = {0, 4, 2, 0, 5, 3};  // n = 3, points 1 and 2 placed
    double sums[2];
    EXPECT_EQ(nearest_squared(candidate, placed, 2, 2), 5.0);
    EXPECT_EQ(nearest_squared_by_dimension(candidate, columns, 3, 1, 2, sums), 5.0);

    // Equal sums for any dimension count while the differences stay below 2^26, also where the
    // sums themselves round (large d and coordinates near 2^26).
    std::mt19937 draws(7);
    for (int trial = 0; trial < 200; ++trial) {
        const std::size_t d = std::uniform_int_distribution<std::size_t>(1, 3000)(draws);
        const std::size_t n = std::uniform_int_distribution<std::size_t>(2, 40)(draws);
        const std::size_t first = std::uniform_int_distribution<std::size_t>(1, n - 1)(draws);
        const int top = trial % 2 ? 67108864 : 50;
        std::uniform_int_distribution<int> value(1, top);
        std::vector<int> point(d), sample(n * d);
        std::vector<double> by_dimension(d * n), scratch(n);
        for (int& v : point) v = value(draws);
        for (std::size_t p = 0; p < n; ++p)
            for (std::size_t i = 0; i < d; ++i) by_dimension[i * n + p] = sample[p * d + i] = value(draws);
        ASSERT_EQ(nearest_squared_by_dimension(point.data(), by_dimension.data(), n, first, d, scratch.data()),
                  nearest_squared(point.data(), &sample[first * d], n - first, d))
            << d << " x " << n;
    }
}
