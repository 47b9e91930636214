// psi and pi weights and autocovariances against closed forms, the state covariance against
// the same closed forms, and an AR(3) + MA(1) process against values computed once elsewhere.
#include "timeseries/arima/arma_weights.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/addin/range_builder.h"
#include "timeseries/arima/arma_state_covariance.h"

using namespace velquor;

namespace {

using V = std::vector<double>;

// For an AR(1) with phi 0.5, psi_j = 0.5^j and only pi_1 is nonzero. The weight vectors start at
// lag 1, while arma_acf returns lags 0 to maxLag, hence 9 values. With sigma 1, gamma(k) = 0.5^k /
// (1 - 0.25).
TEST(ArmaWeights, AutoregressiveOrderOne) {
    const V psi = arma_to_ma_weights({0.5}, {}, 12);
    const V pi = arma_to_ar_weights({0.5}, {}, 12);
    ASSERT_EQ(psi.size(), 12u);
    ASSERT_EQ(pi.size(), 12u);
    for (int j = 1; j <= 12; ++j) {
        EXPECT_DOUBLE_EQ(psi[j - 1], std::pow(0.5, j));
        EXPECT_EQ(pi[j - 1], j == 1 ? 0.5 : 0.0);
    }
    const V gamma = arma_acf({0.5}, {}, 1.0, 8);
    ASSERT_EQ(gamma.size(), 9u);
    for (int k = 0; k <= 8; ++k) EXPECT_NEAR(gamma[k], std::pow(0.5, k) / 0.75, 1e-14) << k;
}

// For an MA(1), only psi_1 is nonzero, and the pi weights alternate in sign as theta^j. gamma(0) =
// 4 * 1.36 = 5.44, gamma(1) = 4 * 0.6 = 2.4, and every later lag is exactly 0.
TEST(ArmaWeights, MovingAverageOrderOne) {
    const double theta = 0.6, sigma = 2.0;
    const V psi = arma_to_ma_weights({}, {theta}, 6);
    const V pi = arma_to_ar_weights({}, {theta}, 6);
    for (int j = 1; j <= 6; ++j) {
        EXPECT_EQ(psi[j - 1], j == 1 ? theta : 0.0);
        EXPECT_NEAR(pi[j - 1], (j % 2 ? 1.0 : -1.0) * std::pow(theta, j), 1e-15) << j;
    }
    const V gamma = arma_acf({}, {theta}, sigma, 4);
    ASSERT_EQ(gamma.size(), 5u);
    EXPECT_NEAR(gamma[0], sigma * sigma * (1 + theta * theta), 1e-14);
    EXPECT_NEAR(gamma[1], sigma * sigma * theta, 1e-14);
    for (int k = 2; k <= 4; ++k) EXPECT_EQ(gamma[k], 0.0);
}

TEST(ArmaWeights, MixedOrderOneOne) {
    const double phi = 0.7, theta = -0.4, sigma = 1.5, s2 = sigma * sigma;
    // With phi + theta = 0.3, the pi weights are 0.3, 0.12 and 0.048, each the last times -theta =
    // 0.4.
    const V pi = arma_to_ar_weights({phi}, {theta}, 3);
    EXPECT_NEAR(pi[0], phi + theta, 1e-15);
    EXPECT_NEAR(pi[1], -theta * (phi + theta), 1e-15);
    EXPECT_NEAR(pi[2], theta * theta * (phi + theta), 1e-15);
    const V psi = arma_to_ma_weights({phi}, {theta}, 3);
    for (int j = 1; j <= 3; ++j) EXPECT_NEAR(psi[j - 1], std::pow(phi, j - 1) * (phi + theta), 1e-15);

    // 2.25 * (1 - 0.56 + 0.16) / (1 - 0.49) = 2.25 * 0.6 / 0.51, about 2.647.
    const double variance = s2 * (1 + 2 * phi * theta + theta * theta) / (1 - phi * phi);
    const V gamma = arma_acf({phi}, {theta}, sigma, 3);
    EXPECT_NEAR(gamma[0], variance, 1e-12);
    // gamma(1) = phi gamma(0) + sigma^2 theta, then gamma(k) = phi gamma(k-1).
    EXPECT_NEAR(gamma[1], phi * variance + s2 * theta, 1e-12);
    EXPECT_NEAR(gamma[2], phi * gamma[1], 1e-14);

    // The state here is 2 x 2, one more than the MA order. Its top-left entry must equal gamma(0)
    // from arma_acf, so the two routes agree.
    const matrix_c P = solve_arma_autocovariances({phi}, {theta}, sigma);
    ASSERT_EQ(P.nrow(), 2u);
    ASSERT_EQ(P.ncol(), 2u);
    EXPECT_NEAR(P(0, 0), variance, 1e-12);
    EXPECT_NEAR(P(0, 0), gamma[0], 1e-12);
    EXPECT_NEAR(P(0, 1), s2 * theta, 1e-12);
    EXPECT_NEAR(P(1, 0), s2 * theta, 1e-12);
    EXPECT_NEAR(P(1, 1), s2 * theta * theta, 1e-12);
}

TEST(ArmaWeights, OnlyLagsUpToMaxLagAreRead) {
    // With maxLag 1, only the first coefficients enter: psi_1 = pi_1 = 0.5 + 0.3 = 0.8. The second
    // AR and MA terms are never read.
    const V psi = arma_to_ma_weights({0.5, 0.9}, {0.3, 0.8}, 1), pi = arma_to_ar_weights({0.5, 0.9}, {0.3, 0.8}, 1);
    ASSERT_EQ(psi.size(), 1u);
    ASSERT_EQ(pi.size(), 1u);
    EXPECT_NEAR(psi[0], 0.8, 1e-15);
    EXPECT_NEAR(pi[0], 0.8, 1e-15);
    // maxLag 0 gives an empty weight vector rather than a failure.
    EXPECT_TRUE(arma_to_ma_weights({0.5}, {0.3}, 0).empty());
    // With nothing at all: sigma^2 at lag 0 and zeros.
    EXPECT_EQ(arma_acf({}, {}, 3.0, 2), (V{9.0, 0.0, 0.0}));
}

}  // namespace

namespace {

// phi = (0.5, -0.3, 0.2), theta = 0.4, sigma = 1.3: autocovariances and weights from
// statsmodels' arma_acovf, arma2ma and arma2ar, the state covariance from scipy's
// solve_discrete_lyapunov, each run once.
const V ar3{0.5, -0.3, 0.2}, ma1{0.4};

// The references can be checked in part by hand. psi_1 = 0.5 + 0.4 = 0.9 and psi_2 = 0.5 * 0.9 -
// 0.3 = 0.15. pi_2 = -0.3 - 0.4 * 0.9 = -0.66 and pi_3 = 0.2 + 0.4 * 0.66 = 0.464.
TEST(ArmaWeights, OrderThreeOneAgainstReference) {
    const V gamma = arma_acf(ar3, ma1, 1.3, 6);
    // Seven values, lags 0 to 6, because maxLag is 6.
    const V gamma_ref{3.1457719298245617, 1.775982456140351,  0.29945614035087714, 0.24608771929824566,
                      0.3884035087719299, 0.1802666666666667, 0.02282982456140351};
    ASSERT_EQ(gamma.size(), gamma_ref.size());
    for (std::size_t k = 0; k < gamma.size(); ++k) EXPECT_NEAR(gamma[k], gamma_ref[k], 1e-13) << k;

    const V psi = arma_to_ma_weights(ar3, ma1, 6);
    const V psi_ref{0.9, 0.15, 0.005, 0.1375, 0.09725, 0.008375};
    const V pi = arma_to_ar_weights(ar3, ma1, 6);
    const V pi_ref{0.9, -0.66, 0.464, -0.1856, 0.07424, -0.029696};
    for (std::size_t j = 0; j < 6; ++j) {
        EXPECT_NEAR(psi[j], psi_ref[j], 1e-15) << j;
        EXPECT_NEAR(pi[j], pi_ref[j], 1e-15) << j;
    }

    // The 3 x 3 state comes from three AR terms against an MA order of one. Its top-left entry is
    // again gamma(0).
    const matrix_c P = solve_arma_autocovariances(ar3, ma1, 1.3);
    const double P_ref[3][3] = {{3.1457719298245617, 0.20309649122807036, 0.35519649122807023},
                                {0.2030964912280702, 0.46623245614035097, -0.11770701754385958},
                                {0.35519649122807023, -0.11770701754385965, 0.1258308771929825}};
    ASSERT_EQ(P.nrow(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j) EXPECT_NEAR(P(i, j), P_ref[i][j], 1e-13) << i << j;
}

TEST(ArmaWeights, UnitRoot) {
    // The singular system [[1, -1], [-1, 1]] gamma = [1, 0]; its pseudo-inverse is the matrix
    // divided by 4, so gamma = (1/4, -1/4), and gamma(2) = gamma(1).
    const V gamma = arma_acf({1.0}, {}, 1.0, 2);
    ASSERT_EQ(gamma.size(), 3u);
    EXPECT_NEAR(gamma[0], 0.25, 1e-14);
    EXPECT_NEAR(gamma[1], -0.25, 1e-14);
    EXPECT_NEAR(gamma[2], -0.25, 1e-14);
    // The same unit root that arma_acf resolves by pseudo-inverse is refused by the
    // state-covariance solve.
    EXPECT_EQ(failure_of([] { solve_arma_autocovariances({1.0}, {}, 1.0); }), "matrix singular in inverse matrix");
}

TEST(ArmaWeights, StateDimensionLimit) {
    // The coefficients are all zero, so only the list length decides the failure.
    const V big(max_state_dimension + 1, 0.0);
    EXPECT_EQ(failure_of([&] { solve_arma_autocovariances(big, {}, 1.0); }), std::string(state_dimension_message));
    // An MA list of length max_state_dimension is one too many, because the state takes one more
    // row than the MA order.
    EXPECT_EQ(failure_of([&] { solve_arma_autocovariances({}, V(max_state_dimension, 0.0), 1.0); }),
              std::string(state_dimension_message));
    // Three AR and one MA: 3 x 3; one AR and three MA: 4 x 4.
    EXPECT_EQ(solve_arma_autocovariances({0.1, 0.1, 0.1}, {0.2}, 1.0).nrow(), 3u);
    // The larger of 1 and 3 + 1 gives 4.
    EXPECT_EQ(solve_arma_autocovariances({0.1}, {0.2, 0.2, 0.2}, 1.0).nrow(), 4u);
}

}  // namespace
