// efficient_frontier: the closed form of the frontier with short sales, the constrained
// frontier's weights, targets no portfolio reaches, the number of points and the checks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "optim/programming/programming_functions.h"
#include "tests/addin/range_builder.h"
#include "tests/optim/programming/programming_ranges.h"

using namespace velquor;

namespace {

// Three assets; the unconstrained frontier between the middle targets has positive weights.
const std::vector<double> returns = {0.05, 0.08, 0.12};
// The covariance is symmetric, with variances 0.04, 0.0625 and 0.09, so the asset deviations are
// 0.2, 0.25 and 0.3. Each diagonal entry exceeds the sum of the rest of its row, which keeps the
// matrix positive definite and its determinant nonzero.
const std::vector<std::vector<double>> cov = {{0.04, 0.006, 0.004}, {0.006, 0.0625, 0.015}, {0.004, 0.015, 0.09}};

// Solves the 3 x 3 system S x = y by Cramer's rule.
std::vector<double> solve3(const std::vector<std::vector<double>>& S, const std::vector<double>& y) {
    auto det = [](const std::vector<std::vector<double>>& m) {
        return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
               m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    };
    const double d = det(S);
    std::vector<double> x(3);
    for (int k = 0; k < 3; ++k) {
        // Cramer's rule: the copy of S has column k replaced by y, and its determinant over the
        // one shared d gives x[k].
        auto m = S;
        for (int i = 0; i < 3; ++i) m[i][k] = y[i];
        x[k] = det(m) / d;
    }
    return x;
}

// The least-variance weights for target t: w = S^-1 (a 1 + b r), with a and b from the two
// conditions sum(w) = 1 and r.w = t.
std::vector<double> closed_form(double t) {
    // s1 = S^-1 1 and sr = S^-1 r, so every weight vector below is a mix of these two.
    const std::vector<double> s1 = solve3(cov, {1, 1, 1}), sr = solve3(cov, returns);
    // A = 1'S^-1 1, B = 1'S^-1 r and C = r'S^-1 r, the scalars that turn the two conditions into a
    // 2 x 2 system.
    double A = 0, B = 0, C = 0;
    for (int i = 0; i < 3; ++i) {
        A += s1[i];
        B += sr[i];
        C += returns[i] * sr[i];
    }
    // [A B; B C] [a; b] = [1; t]
    const double d = A * C - B * B, a = (C - B * t) / d, b = (A * t - B) / d;
    std::vector<double> w(3);
    // With w = a s1 + b sr, sum(w) = aA + bB = 1 and r.w = aB + bC = t, which is the system just
    // solved.
    for (int i = 0; i < 3; ++i) w[i] = a * s1[i] + b * sr[i];
    return w;
}

double stdev_of(const std::vector<double>& w) {
    double v = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) v += w[i] * w[j] * cov[i][j];
    return std::sqrt(v);
}

CellMatrix frontier(const CellValue& lo, const CellValue& hi, const CellValue& points, const CellValue& negative) {
    return efficient_frontier(row_of(returns), matrix_of(cov), range_of({{lo}}), range_of({{hi}}), range_of({{points}}),
                              range_of({{negative}}));
}

// Columns 3 to 5 of report row k hold the weights of the three assets.
std::vector<double> weights_of(const CellMatrix& report, std::size_t k) {
    return {report(k, 3).NumericValue(), report(k, 4).NumericValue(), report(k, 5).NumericValue()};
}

// Expected shape: a header row, K rows numbered 1 to K, and a last row of six empty cells, so K +
// 2 rows in all.
void expect_layout(const CellMatrix& report, int K) {
    ASSERT_EQ(report.RowsInStructure(), static_cast<std::size_t>(K) + 2);
    ASSERT_EQ(report.ColumnsInStructure(), 6u);
    const char* header[] = {"#", "stdev_p", "r_p", "w1", "w2", "w3"};
    for (int j = 0; j < 6; ++j) EXPECT_EQ(report(0, j), CellValue(header[j]));
    for (int k = 1; k <= K; ++k) EXPECT_EQ(report(k, 0), CellValue(static_cast<double>(k)));
    for (int j = 0; j < 6; ++j) EXPECT_EQ(report(K + 1, j), CellValue());
}

}  // namespace

TEST(EfficientFrontier, ShortSalesFollowTheClosedForm) {
    // Targets from 0 to 0.2 reach beyond the returns, so some weights are negative.
    const CellMatrix report = frontier(0.0, 0.2, 5.0, E);
    expect_layout(report, 5);
    for (int k = 1; k <= 5; ++k) {
        // Five points over [0, 0.2] are spaced (0.2 - 0) / 4 = 0.05 apart, giving targets 0, 0.05,
        // 0.1, 0.15 and 0.2.
        const double t = 0.05 * (k - 1);
        const std::vector<double> w = closed_form(t);
        EXPECT_NEAR(report(k, 2).NumericValue(), t, 1e-15);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(report(k, 3 + i).NumericValue(), w[i], 1e-10) << k;
        EXPECT_NEAR(report(k, 1).NumericValue(), stdev_of(w), 1e-10);
    }
    // At t = 0, below every return, reaching the target needs a short sale; the test expects it in
    // the third asset.
    EXPECT_LT(report(1, 5).NumericValue(), 0.0);
}

TEST(EfficientFrontier, WithoutShortSalesWeightsArePositiveAndMeetTheTargets) {
    // With these arguments the report has 20 points, from the lowest return 0.05 to the highest
    // 0.12, and short sales are refused.
    const CellMatrix report = frontier(E, E, E, false);
    expect_layout(report, 20);
    for (int k = 1; k <= 20; ++k) {
        SCOPED_TRACE(k);
        // t_k = 0.05 + 0.07 (k - 1) / 19, so k = 1 gives 0.05 and k = 20 gives 0.12.
        const double t = (0.12 - 0.05) * (k - 1) / 19 + 0.05;
        EXPECT_DOUBLE_EQ(report(k, 2).NumericValue(), t);
        const std::vector<double> w = weights_of(report, k);
        double sum = 0, mean = 0;
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(w[i], -1e-12);
            sum += w[i];
            mean += w[i] * returns[i];
        }
        EXPECT_NEAR(sum, 1.0, 1e-12);
        EXPECT_NEAR(mean, t, 1e-12);
        // Where the unconstrained optimum has no short sale, it is the constrained one too.
        const std::vector<double> free = closed_form(t);
        // Only targets where every free weight is positive are compared; elsewhere the free
        // optimum is not long-only.
        if (free[0] > 0 && free[1] > 0 && free[2] > 0) {
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(w[i], free[i], 1e-10);
        }
        EXPECT_NEAR(report(k, 1).NumericValue(), stdev_of(w), 1e-12);
    }
    // The ends hold only the lowest- and the highest-return asset.
    const std::vector<double> first = weights_of(report, 1), last = weights_of(report, 20);
    // With every return at least 0.05, a long-only mean of 0.05 needs all weight on the first
    // asset; likewise 0.12 needs all of it on the third.
    EXPECT_NEAR(first[0], 1.0, 1e-12);
    EXPECT_NEAR(last[2], 1.0, 1e-12);
}

TEST(EfficientFrontier, TargetsAboveTheLargestReturnHaveNoSolution) {
    // Targets 0.09, 0.11, 0.13 and 0.15 are spaced 0.06 / 3 = 0.02 apart; the last two exceed the
    // largest return 0.12.
    const CellMatrix report = frontier(0.09, 0.15, 4.0, false);
    expect_layout(report, 4);
    for (int k = 1; k <= 4; ++k) {
        const double t = (0.15 - 0.09) * (k - 1) / 3 + 0.09;
        // The target is written even on a row with no solution, and it matches the test's own
        // formula exactly.
        EXPECT_EQ(report(k, 2), CellValue(t));
        if (t > 0.12) {
            EXPECT_EQ(report(k, 1), CellValue("No solution")) << k;
            for (int j = 3; j < 6; ++j) EXPECT_EQ(report(k, j), CellValue());
        } else {
            EXPECT_TRUE(report(k, 1).IsANumber()) << k;
        }
    }
}

TEST(EfficientFrontier, NumberOfPoints) {
    const CellMatrix one = frontier(0.07, 0.1, 1.0, E);
    expect_layout(one, 1);
    // A single point sits at the lower bound 0.07; the upper bound 0.1 is not reached.
    EXPECT_EQ(one(1, 2), CellValue(0.07));
    // 2.9 points gives two rows, so the count is truncated, not rounded; the two points are then
    // the lowest and the highest return.
    const CellMatrix two = frontier(E, E, 2.9, false);
    expect_layout(two, 2);
    EXPECT_EQ(two(1, 2), CellValue(0.05));
    EXPECT_EQ(two(2, 2), CellValue(0.12));
    for (double bad : {0.0, -3.0})
        EXPECT_EQ(failure_of([&] { frontier(E, E, bad, E); }), "Input numberOfPoints must be a positive integer");
}

// K + 2 rows: more points than the sheet has rows are refused before a single portfolio is
// solved, after the arguments are checked.
TEST(EfficientFrontier, RefusesMorePointsThanTheSheetHasRows) {
    EXPECT_EQ(failure_of([] { frontier(E, E, 1048575.0, E); }),
              "The result has 1048577 rows and 6 columns, more than Excel's sheet holds (1048576 rows, 16384 columns)");
    // The same count with an invalid flag reports the flag instead, so every argument is checked
    // before the size.
    EXPECT_EQ(failure_of([] { frontier(E, E, 1048575.0, "a"); }),
              "Input allowNegativeWeights must be either TRUE or FALSE");
}

TEST(EfficientFrontier, ArgumentFailures) {
    const CellMatrix r = row_of(returns), S = matrix_of(cov), empty = range_of({{E}});
    EXPECT_EQ(failure_of([&] { efficient_frontier(r, matrix_of({{1, 0}, {0, 1}, {0, 0}}), empty, empty, empty, empty); }),
              "assetCov must be a square matrix with the same size as assetReturns");
    // A text cell in a one-row range draws the shape message for assetReturns.
    EXPECT_EQ(failure_of([&] { efficient_frontier(range_of({{1., "x"}}), S, empty, empty, empty, empty); }),
              "Input assetReturns must be in one row or one column");
    EXPECT_EQ(failure_of([&] { efficient_frontier(r, S, range_of({{"a"}}), empty, empty, empty); }),
              "Input portfolioMinReturn must be a number");
    EXPECT_EQ(failure_of([&] { efficient_frontier(r, S, empty, range_of({{"a"}}), empty, empty); }),
              "Input portfolioMaxReturn must be a number");
    EXPECT_EQ(failure_of([&] { efficient_frontier(r, S, empty, empty, range_of({{"a"}}), empty); }),
              "Input numberOfPoints must be a positive integer");
    EXPECT_EQ(failure_of([&] { efficient_frontier(r, S, empty, empty, empty, range_of({{"a"}})); }),
              "Input allowNegativeWeights must be either TRUE or FALSE");
}
