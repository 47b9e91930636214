// Column statistics against sums worked by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "stats/column_stats.h"

using namespace velquor;

TEST(SampleVariance, SmallSetsAndTooFewValues) {
    EXPECT_DOUBLE_EQ(sample_variance({1, 2, 3, 4}), 5.0 / 3.0);
    EXPECT_TRUE(std::isnan(sample_variance({2.0})));
    EXPECT_TRUE(std::isnan(sample_variance({})));
}

TEST(SampleVariance, LargeMeanKeepsItsDigits) {
    // A sum of squares about 0 gives 0 here; the deviations from the first value do not.
    EXPECT_NEAR(sample_variance({1e9 + 1, 1e9 + 2, 1e9 + 3, 1e9 + 4}), 5.0 / 3.0, 1e-15);
    // NIST-style: 1e7 + 0.2, then 500 pairs 1e7 + 0.1, 1e7 + 0.3. Deviations +-0.1 on 1000 values:
    // the variance is 1000 * 0.01 / 1000 = 0.01.
    std::vector<double> values{10000000.2};
    for (int i = 0; i < 500; ++i) {
        values.push_back(10000000.1);
        values.push_back(10000000.3);
    }
    EXPECT_NEAR(sample_variance(values), 0.01, 1e-9);
    double lo, hi, mean, sd;
    min_max_mean_std(values, lo, hi, mean, sd);
    // The mean is the plain sum over n, good to a few units in the last place.
    EXPECT_NEAR(mean, 10000000.2, 2e-7);
    EXPECT_NEAR(sd, std::sqrt(10.0 / 1001.0), 1e-9);
}

TEST(MinMaxMeanStd, PopulationDivisorSingleValueAndEmpty) {
    double lo, hi, mean, sd;
    min_max_mean_std({2, 4, 4, 4, 5, 5, 7, 9}, lo, hi, mean, sd);
    EXPECT_EQ(lo, 2);
    EXPECT_EQ(hi, 9);
    EXPECT_EQ(mean, 5);
    EXPECT_EQ(sd, 2);
    min_max_mean_std({-3.5}, lo, hi, mean, sd);
    EXPECT_EQ(lo, -3.5);
    EXPECT_EQ(hi, -3.5);
    EXPECT_EQ(mean, -3.5);
    EXPECT_EQ(sd, 0);
    min_max_mean_std({}, lo, hi, mean, sd);
    EXPECT_TRUE(std::isnan(lo) && std::isnan(hi) && std::isnan(mean) && std::isnan(sd));
}

TEST(ColumnSummary, EmptyColumnsGiveZeros) {
    column_summaries s = column_summary({{1, 2, 3}, {}, {7}});
    EXPECT_EQ(s.counts, (std::vector<int>{3, 0, 1}));
    EXPECT_EQ(s.sums, (std::vector<double>{6, 0, 7}));
    EXPECT_EQ(s.minima, (std::vector<double>{1, 0, 7}));
    EXPECT_EQ(s.maxima, (std::vector<double>{3, 0, 7}));
    EXPECT_EQ(s.means, (std::vector<double>{2, 0, 7}));
    EXPECT_DOUBLE_EQ(s.std_devs[0], std::sqrt(2.0 / 3.0));
    EXPECT_EQ(s.std_devs[1], 0);
    EXPECT_EQ(s.std_devs[2], 0);
    s = column_summary({});
    EXPECT_TRUE(s.counts.empty() && s.sums.empty() && s.std_devs.empty());
}
