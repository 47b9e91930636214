/*
 * Tests the three-moment match to a shifted lognormal. sln_three_moment_match takes the first
 * three non-central moments and returns mu, sigma and shift. cardano_root solves w^3 - 3w^2 + b =
 * 0 for the values of b tested. three_moment_match_to_SLN checks three single cells and lays the
 * result out as a labelled table. The moments helper produces exact moments from known parameters,
 * so each match is checked by recovering those parameters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "numeric/polynomials.h"
#include "numeric/probability_functions.h"
#include "numeric/shifted_lognormal_match.h"
#include "tests/addin/range_builder.h"

using namespace velquor;

namespace {
// Non-central moments of s + exp(m + v Z), Z standard normal: E[exp(k(m + vZ))] = exp(k m + k^2 v^2 / 2).
void moments(double s, double m, double v, double& m1, double& m2, double& m3) {
    // e_k is exp(k m + k^2 v^2 / 2) for k = 1, 2 and 3, so the v^2 factors are 1/2, 2 and 4.5.
    const double e1 = std::exp(m + v * v / 2), e2 = std::exp(2 * m + 2 * v * v), e3 = std::exp(3 * m + 4.5 * v * v);
    m1 = s + e1;
    // These are binomial expansions of E[(s + X)^k] with E[X^k] = e_k.
    m2 = s * s + 2 * s * e1 + e2;
    m3 = s * s * s + 3 * s * s * e1 + 3 * s * e2 + e3;
}
}  // namespace

TEST(ShiftedLognormalMatch, RecoversTheDistributionOfItsMoments) {
    struct test_case {
        double shift, log_mean, log_sd;
    };
    for (const test_case& c : {test_case{0, 0, 1}, test_case{1, 0, 0.5}, test_case{-3, 0.7, 0.3}}) {
        double m1, m2, m3, mu, sigma, shift;
        moments(c.shift, c.log_mean, c.log_sd, m1, m2, m3);
        sln_three_moment_match(m1, m2, m3, mu, sigma, shift);
        EXPECT_NEAR(sigma, c.log_sd, 1e-7);
        // The returned mu is the mean of the exponential part, exp(m + v^2/2), not the log mean m,
        // while sigma is the log standard deviation.
        EXPECT_NEAR(mu, std::exp(c.log_mean + c.log_sd * c.log_sd / 2), 1e-7);
        EXPECT_NEAR(shift, c.shift, 1e-7);
    }
}

TEST(ShiftedLognormalMatch, OnlyTheSizeOfTheSkewCounts) {
    // Variance 1 and third central moment -1 or +1: w^3 - 3w^2 - 1 = 0.
    double mu, sigma, shift;
    // The moments 1, 2, 3 give variance 2 - 1 = 1 and third central moment 3 - 3*1*2 + 2*1 = -1.
    // The moments 0, 1, 1 below give variance 1 and third central moment +1.
    sln_three_moment_match(1, 2, 3, mu, sigma, shift);
    EXPECT_NEAR(sigma, 0.314264, 1e-6);
    EXPECT_NEAR(mu, 3.103803, 1e-6);
    // The shift is the first moment minus mu.
    EXPECT_NEAR(shift, 1 - mu, 1e-15);
    double mu_plus, sigma_plus, shift_plus;
    sln_three_moment_match(0, 1, 1, mu_plus, sigma_plus, shift_plus);
    EXPECT_NEAR(mu_plus, mu, 1e-12);
    EXPECT_NEAR(sigma_plus, sigma, 1e-12);
    const double w = sigma * sigma;
    // mu itself matches this same root to six decimals, as the check on mu above shows.
    EXPECT_NEAR(std::exp(w) + 2, 3.1038034027355366, 1e-12);  // the real root of w^3 - 3w^2 - 1
}

TEST(CardanoRoot, SolvesCubicsWithoutLinearTerm) {
    for (double b : {-1.0, -4.0, -100.0}) {
        double w = cardano_root(-3, b);
        // The tolerance on the residual grows with |b|.
        EXPECT_NEAR(w * w * w - 3 * w * w + b, 0.0, 1e-10 * std::fabs(b)) << b;
    }
}

TEST(ThreeMomentMatchToSLN, ReportAndMessages) {
    CellMatrix table = three_moment_match_to_SLN(range_of({{1.0}}), range_of({{2.0}}), range_of({{3.0}}));
    ASSERT_EQ(table.RowsInStructure(), 4u);
    ASSERT_EQ(table.ColumnsInStructure(), 2u);
    EXPECT_EQ(table(0, 0), CellValue("Parameters of a Shifted Lognormal Distribution"));
    EXPECT_TRUE(table(0, 1).IsEmpty());
    EXPECT_EQ(table(1, 0), CellValue("Mu"));
    EXPECT_EQ(table(2, 0), CellValue("Sigma"));
    EXPECT_EQ(table(3, 0), CellValue("Shift"));
    // The Shift row agrees with 1 - 3.103803 from the moments 1, 2, 3 in the test above.
    EXPECT_NEAR(table(3, 1).NumericValue(), -2.103803, 1e-6);

    const CellMatrix one = range_of({{1.0}});
    // A two-cell range is not accepted as a single number.
    EXPECT_EQ(failure_of([&] { three_moment_match_to_SLN(range_of({{1.0, 2.0}}), one, one); }),
              "Input first moment m1 must be a number");
    EXPECT_EQ(failure_of([&] { three_moment_match_to_SLN(one, range_of({{E}}), one); }),
              "Input second moment m2 must be a number");
    EXPECT_EQ(failure_of([&] { three_moment_match_to_SLN(one, one, range_of({{"a"}})); }),
              "Input third moment m3 must be a number");
}
