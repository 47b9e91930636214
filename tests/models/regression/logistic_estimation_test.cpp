// The logistic estimation kernels: standardisation, the likelihood at the start values, the
// raw-scale Hessian of the maximiser and the bounded end of a separated fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "models/regression/logistic_estimation.h"
#include "models/regression/logistic_standardize.h"
#include "tests/data/temp_folder.h"

using namespace velquor;

namespace {

// Two x columns on very different scales and offsets, a target that overlaps both.
const row_matrix X = {{1000.5, 0.001}, {1003.0, 0.004}, {1001.2, 0.002}, {1004.1, 0.001}, {1002.2, 0.006},
                      {1000.1, 0.005}, {1003.3, 0.003}, {1001.9, 0.007}, {1004.4, 0.002}, {1002.7, 0.004}};
// Five events against five non-events. The weights below make their totals differ.
const std::vector<double> y = {0, 1, 0, 1, 1, 0, 0, 1, 1, 0};
// The weights sum to W = 14.
const std::vector<double> w = {1, 2, 1, 1, 3, 1, 2, 1, 1, 1};

}  // namespace

// The weights {1, 2, 1} give sum_w = 4 and a weighted mean of (1 + 6 + 5) / 4 = 3 for column 0.
TEST(LogisticEstimation, StandardizeColumns) {
    row_matrix Z = {{1.0, 5.0}, {3.0, 5.0 + 1e-10}, {5.0, 5.0}};
    std::int32_t n = 0;
    double sum_w = 0;
    std::vector<double> m, s;
    standardize_columns(Z, {1.0, 2.0, 1.0}, n, sum_w, m, s);
    EXPECT_EQ(n, 3);
    EXPECT_DOUBLE_EQ(sum_w, 4.0);
    EXPECT_DOUBLE_EQ(m[0], 3.0);
    EXPECT_DOUBLE_EQ(s[0], std::sqrt(2.0));  // (4 + 0 + 4) / 4 = 2
    // Column 1's spread is far below the cutoff, so it is centred but not scaled.
    EXPECT_EQ(s[1], 1.0);                    // spread below 1e-8 divides as 1
    // Column 1's weighted mean is 5 + 5e-11, so the middle record centres to 1e-10 - 5e-11 and
    // keeps that value.
    EXPECT_NEAR(Z[1][1], 1e-10 - (5e-11), 1e-15);
    EXPECT_DOUBLE_EQ(Z[0][0], -2.0 / std::sqrt(2.0));

    row_matrix unchanged = {{1.0}, {2.0}};
    EXPECT_EQ(thrown_text([&] { standardize_columns(unchanged, {1.0}, n, sum_w, m, s); }),
              "Data matrix is not conformable");
    EXPECT_EQ(unchanged, (row_matrix{{1.0}, {2.0}}));
    row_matrix empty;
    EXPECT_EQ(thrown_text([&] { standardize_columns(empty, {}, n, sum_w, m, s); }),
              "Number of non-missing records in input data is 0");
}

TEST(LogisticEstimation, StartValuesGiveInterceptOnlyLikelihood) {
    // The intercept-only fit predicts the weighted event rate Y / W for every record. That gives
    // the closed-form log-likelihood checked below.
    const logistic_base_rate base = logistic_intercept_only(y, w);
    // W = 14, Y = 7 (weights of the events 2 + 1 + 3 + 1 + 1 + ... ) computed by hand below.
    double W = 0, Y = 0;
    for (std::size_t i = 0; i < y.size(); ++i) W += w[i], Y += w[i] * y[i];
    const double rate = Y / W;
    EXPECT_NEAR(base.loglik, Y * std::log(rate) + (W - Y) * std::log(1 - rate), 1e-12);
    // The slopes come first and the intercept last. Setting the slopes to zero and the intercept
    // to the log odds reproduces the intercept-only model.
    std::vector<double> beta = {0.0, 0.0, base.log_odds}, g(3);
    row_matrix H(3, std::vector<double>(3));
    double ll = 0;
    logistic_loglik(X, y, w, beta, ll, g, H);
    EXPECT_NEAR(ll, base.loglik, 1e-12 * std::fabs(base.loglik));
    EXPECT_NEAR(g[2], 0.0, 1e-12);  // the intercept's score vanishes at the log odds
}

// The two x columns differ in scale by about a million. The Hessian is therefore compared against
// its largest entry rather than entry by entry.
TEST(LogisticEstimation, RawScaleHessianMatchesLikelihoodAtRawBeta) {
    std::vector<double> beta = {0.0, 0.0, 0.0}, g(3);
    row_matrix H(3, std::vector<double>(3));
    double ll = 0;
    // Beta is updated in place to the maximiser. H, g and ll are the values the maximiser reports.
    newton_maximize(X, y, w, beta, ll, g, H);
    std::vector<double> g_raw(3);
    row_matrix H_raw(3, std::vector<double>(3));
    double ll_raw = 0;
    // Re-evaluating at the returned beta on the raw data must agree with what newton_maximize
    // reported.
    logistic_loglik(X, y, w, beta, ll_raw, g_raw, H_raw);
    double largest = 0;
    for (const auto& row : H_raw)
        for (double v : row) largest = std::max(largest, std::fabs(v));
    for (std::size_t r = 0; r < 3; ++r)
        for (std::size_t c = 0; c < 3; ++c) {
            EXPECT_NEAR(H[r][c], H_raw[r][c], 1e-9 * largest) << r << "," << c;
            // Symmetry is checked exactly, not within a tolerance.
            EXPECT_EQ(H[r][c], H[c][r]) << r << "," << c;
        }
    EXPECT_NEAR(ll, ll_raw, 1e-9 * std::fabs(ll));
    // At the maximum, every score component is close to zero.
    for (double v : g_raw) EXPECT_NEAR(v, 0.0, 1e-6);
}

TEST(LogisticEstimation, SeparatedDataEndInBoundedTime) {
    // y switches from 0 to 1 between x = 3 and 4, so the likelihood rises toward 0 without ever
    // reaching a maximum.
    const row_matrix Xs = {{1}, {2}, {3}, {4}, {5}, {6}};
    const std::vector<double> ys = {0, 0, 0, 1, 1, 1}, ws(6, 1.0);
    std::vector<double> beta = {0.0, 0.0}, g(2);
    row_matrix H(2, std::vector<double>(2));
    double ll = 0;
    const std::string outcome = thrown_text([&] { newton_maximize(Xs, ys, ws, beta, ll, g, H); });
    // Either ending is accepted: a finite, non-positive log-likelihood or the iteration-limit
    // message.
    if (outcome == "(nothing thrown)") {
        EXPECT_TRUE(std::isfinite(ll));
        EXPECT_LE(ll, 0.0);
    } else {
        EXPECT_EQ(outcome, "Not converge after ITMAX in newton");
    }
}

TEST(LogisticEstimation, SizeMismatchesAreReported) {
    // Two coefficients are too few for two x columns plus an intercept. Each function reports the
    // mismatch in its own words.
    std::vector<double> beta = {0.0, 0.0}, g(2);
    row_matrix H(2, std::vector<double>(2));
    double ll = 0;
    EXPECT_EQ(thrown_text([&] { logistic_loglik(X, y, w, beta, ll, g, H); }), "data matrix is not conformable");
    EXPECT_EQ(thrown_text([&] { newton_maximize(X, y, w, beta, ll, g, H); }),
              "data or coefficient matrix are not conformable");
}
