// Black_Litterman: the posterior against the update form solved by elimination, the limits of
// full and no confidence, tau and delta at 0, the table's layout and the argument checks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "optim/programming/programming_functions.h"
#include "tests/addin/range_builder.h"
#include "tests/optim/programming/programming_ranges.h"

using namespace velquor;

namespace {

using matrix = std::vector<std::vector<double>>;
using vec = std::vector<double>;

// Three assets: Pi, a symmetric Sigma, and two views, asset 1 over asset 2 by 0.01 and an equal
// mix of assets 2 and 3 at 0.12.
const vec prior = {0.06, 0.08, 0.1};
const matrix sigma = {{0.04, 0.01, 0.006}, {0.01, 0.0625, 0.02}, {0.006, 0.02, 0.09}};
const matrix views = {{1, -1, 0}, {0, 0.5, 0.5}};
const vec view_returns = {0.01, 0.12};

// Solves A X = B (B with several columns) by Gaussian elimination with partial pivoting.
matrix solve(matrix A, matrix B) {
    // Gauss-Jordan: each pivot column is cleared from every other row, not only those below, so A
    // ends diagonal and each row of B is divided by its pivot. A and B are copies, and A must be
    // square with as many rows as B.
    const std::size_t n = A.size(), m = B[0].size();
    for (std::size_t c = 0; c < n; ++c) {
        std::size_t p = c;
        // Partial pivoting: the row with the largest magnitude in column c becomes the pivot row.
        for (std::size_t r = c + 1; r < n; ++r)
            if (std::fabs(A[r][c]) > std::fabs(A[p][c])) p = r;
        std::swap(A[c], A[p]);
        std::swap(B[c], B[p]);
        for (std::size_t r = 0; r < n; ++r) {
            if (r == c) continue;
            const double f = A[r][c] / A[c][c];
            for (std::size_t j = 0; j < n; ++j) A[r][j] -= f * A[c][j];
            for (std::size_t j = 0; j < m; ++j) B[r][j] -= f * B[c][j];
        }
    }
    for (std::size_t r = 0; r < n; ++r)
        for (std::size_t j = 0; j < m; ++j) B[r][j] /= A[r][r];
    return B;
}

matrix product(const matrix& a, const matrix& b) {
    // a's column count must equal b's row count, and b must have a row.
    matrix r(a.size(), vec(b[0].size(), 0.0));
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t k = 0; k < b.size(); ++k)
            for (std::size_t j = 0; j < b[0].size(); ++j) r[i][j] += a[i][k] * b[k][j];
    return r;
}

matrix transpose(const matrix& a) {
    matrix r(a[0].size(), vec(a.size()));
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < a[0].size(); ++j) r[j][i] = a[i][j];
    return r;
}

matrix column(const vec& v) {
    matrix r;
    for (double x : v) r.push_back({x});
    return r;
}

struct posterior_form {
    vec mu, w_prior, w_post;
    matrix sigma_post;
};

// The update form: with S = tau Sigma and G = S P' (P S P' + Omega)^-1,
// mu = Pi + G (Q - P Pi) and M = S - G P S; weights from (delta Sigma) w = mu.
posterior_form update_form(const matrix& P, const vec& Q, const matrix& omega, double tau, double delta) {
    const std::size_t n = prior.size(), k = P.size();
    matrix S = sigma;
    for (auto& row : S)
        for (double& x : row) x *= tau;
    // S = tau Sigma; since S is symmetric, transpose(SPt) is P S, so solving (P S P' + Omega) X =
    // P S gives G'.
    const matrix SPt = product(S, transpose(P));
    matrix inner = product(P, SPt);
    for (std::size_t i = 0; i < k; ++i)
        for (std::size_t j = 0; j < k; ++j) inner[i][j] += omega[i][j];
    const matrix Gt = solve(inner, transpose(SPt));  // (P S P' + Omega)^-1 P S, i.e. G'
    const matrix PPi = product(P, column(prior));
    vec gap(k);
    for (std::size_t i = 0; i < k; ++i) gap[i] = Q[i] - PPi[i][0];
    // shift = G times the gap Q - P Pi between the views and what the prior implies for them.
    const matrix shift = product(transpose(Gt), column(gap));
    const matrix GPS = product(transpose(Gt), product(P, S));
    posterior_form r;
    // The posterior covariance starts from Sigma and adds M = S - G P S.
    r.sigma_post = sigma;
    for (std::size_t i = 0; i < n; ++i) {
        r.mu.push_back(prior[i] + shift[i][0]);
        for (std::size_t j = 0; j < n; ++j) r.sigma_post[i][j] += S[i][j] - GPS[i][j];
    }
    // Weights solve (delta Sigma) w = Pi for the prior and (delta (Sigma + M)) w = mu for the
    // posterior.
    matrix dS = sigma, dPost = r.sigma_post;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) dS[i][j] *= delta, dPost[i][j] *= delta;
    const matrix wp = solve(dS, column(prior)), wq = solve(dPost, column(r.mu));
    for (std::size_t i = 0; i < n; ++i) r.w_prior.push_back(wp[i][0]), r.w_post.push_back(wq[i][0]);
    return r;
}

CellMatrix run(const matrix& P, const vec& Q, const CellMatrix& omega, const CellMatrix& levels, const CellValue& delta,
               const CellValue& tau) {
    return Black_Litterman(row_of(prior), matrix_of(sigma), matrix_of(P), row_of(Q), omega, levels, range_of({{delta}}),
                           range_of({{tau}}));
}

void expect_posterior(const CellMatrix& report, std::size_t k, const posterior_form& want, double tolerance) {
    // With k views and n assets the prior block starts at row 6 + k and the posterior at 8 + k +
    // n: for k = 2, n = 3 these are 8 and 13. Weights get a tolerance 100 times looser.
    const std::size_t n = prior.size(), top = 8 + k + n;
    for (std::size_t i = 0; i < n; ++i) {
        EXPECT_NEAR(report(top + i, 0).NumericValue(), want.mu[i], tolerance) << i;
        EXPECT_NEAR(report(top + i, 1).NumericValue(), want.w_post[i], tolerance * 100) << i;
        EXPECT_NEAR(report(6 + k + i, 1).NumericValue(), want.w_prior[i], tolerance * 100) << i;
        for (std::size_t j = 0; j < n; ++j)
            EXPECT_NEAR(report(top + i, 2 + j).NumericValue(), want.sigma_post[i][j], tolerance) << i << "," << j;
    }
}

// p' Sigma p for three assets: view 1 gives 0.04 + 0.0625 - 2 * 0.01 = 0.0825 and view 2 gives
// 0.25 * (0.0625 + 0.09 + 2 * 0.02) = 0.048125.
double view_variance(const vec& p) {
    double v = 0;
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j) v += p[i] * sigma[i][j] * p[j];
    return v;
}

}  // namespace

TEST(BlackLitterman, MatchesTheUpdateFormAndLaysOutItsTable) {
    const CellMatrix report = run(views, view_returns, range_of({{E}}), range_of({{E}}), E, E);
    // k + 2n + 8 = 2 + 6 + 8 = 16 rows and n + k + 1 = 6 columns.
    ASSERT_EQ(report.RowsInStructure(), 16u);
    ASSERT_EQ(report.ColumnsInStructure(), 6u);
    const std::pair<std::size_t, std::size_t> label_cells[] = {{0, 0}, {2, 0}, {3, 0}, {3, 3}, {3, 4}, {7, 0},
                                                                {7, 1}, {7, 2}, {12, 0}, {12, 1}, {12, 2}};
    const char* labels[] = {"Black-Litterman Model", "Views", "P", "Q", "Omega", "Prior Returns", "Prior Weights",
                            "Prior Cov Matrix", "Posterior Returns", "Posterior Weights", "Posterior Cov Matrix"};
    for (std::size_t i = 0; i < 11; ++i)
        EXPECT_EQ(report(label_cells[i].first, label_cells[i].second), CellValue(labels[i]));
    // Default levels 0.5: Omega is diagonal with tau times each view's variance.
    const matrix omega = {{0.025 * view_variance(views[0]), 0}, {0, 0.025 * view_variance(views[1])}};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(report(4 + i, 3), CellValue(view_returns[i]));
        // Q sits in column 3 of rows 4 and 5, Omega in columns 4 and 5 beside it.
        for (std::size_t j = 0; j < 2; ++j) EXPECT_NEAR(report(4 + i, 4 + j).NumericValue(), omega[i][j], 1e-18);
    }
    // Prior returns are echoed unchanged in column 0.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(report(8 + i, 0), CellValue(prior[i]));
    expect_posterior(report, 2, update_form(views, view_returns, omega, 0.025, 2.5), 1e-12);

    // A given viewCov is used as it stands, here with other delta and tau.
    const matrix given = {{0.002, 0.0005}, {0.0005, 0.003}};
    const CellMatrix direct = run(views, view_returns, matrix_of(given), range_of({{E}}), 3.0, 0.05);
    // Cell (4, 5) is Omega's off-diagonal entry, copied as given.
    EXPECT_EQ(direct(4, 5), CellValue(0.0005));
    expect_posterior(direct, 2, update_form(views, view_returns, given, 0.05, 3.0), 1e-12);
}

TEST(BlackLitterman, FullConfidenceInEveryViewLeavesThePriorScaled) {
    const double tau = 0.05;
    // Confidence 1 in each view with tau 0.05: the report's returns must equal Pi, its covariance
    // 1.05 Sigma and its weights the prior weights divided by 1.05.
    const CellMatrix report = run(views, view_returns, range_of({{E}}), row_of({1, 1}), E, tau);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(report(13 + i, 0).NumericValue(), prior[i], 1e-12);
        EXPECT_NEAR(report(13 + i, 1).NumericValue(), report(8 + i, 1).NumericValue() / (1 + tau), 1e-9);
        for (std::size_t j = 0; j < 3; ++j)
            EXPECT_NEAR(report(13 + i, 2 + j).NumericValue(), (1 + tau) * sigma[i][j], 1e-14);
    }
}

TEST(BlackLitterman, ZeroConfidenceDropsTheView) {
    const CellMatrix with = run(views, view_returns, range_of({{E}}), row_of({0.3, 0}), E, E);
    // A level of 0 shows as an infinite Omega entry for view 2 at (5, 5).
    EXPECT_EQ(with(5, 5), CellValue(std::numeric_limits<double>::infinity()));
    const CellMatrix without = run({views[0]}, {view_returns[0]}, range_of({{E}}), row_of({0.3}), E, E);
    // This form, (1 - c) / c times tau times the view's variance, gives tau times the variance at
    // the default 0.5; at c = 0.3 it is 0.0825 * 0.025 * 7/3 = 0.0048125.
    const matrix omega = {{(0.7 * 0.025 / 0.3) * view_variance(views[0])}};
    const posterior_form want = update_form({views[0]}, {view_returns[0]}, omega, 0.025, 2.5);
    // With view 2 at zero confidence, the two-view report must give the same posterior as one
    // built from view 1 alone.
    expect_posterior(with, 2, want, 1e-12);
    expect_posterior(without, 1, want, 1e-12);
    // With no confidence in any view the posterior is the prior's.
    const CellMatrix none = run(views, view_returns, range_of({{E}}), row_of({0, 0}), E, 0.1);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(none(13 + i, 0).NumericValue(), prior[i], 1e-12);
}

TEST(BlackLitterman, TauAndDeltaAtZero) {
    const CellMatrix no_tau = run(views, view_returns, range_of({{E}}), range_of({{E}}), E, 0.0);
    for (std::size_t i = 0; i < 3; ++i) {
        // With tau 0 the posterior returns and weights are exactly 0 and the posterior covariance
        // exactly Sigma.
        EXPECT_EQ(no_tau(13 + i, 0), CellValue(0.0));
        EXPECT_EQ(no_tau(13 + i, 1), CellValue(0.0));
        for (std::size_t j = 0; j < 3; ++j) EXPECT_EQ(no_tau(13 + i, 2 + j), CellValue(sigma[i][j]));
    }
    const CellMatrix no_delta = run(views, view_returns, range_of({{E}}), range_of({{E}}), 0.0, E);
    for (std::size_t i = 0; i < 3; ++i) {
        // With delta 0 both prior and posterior weights are 0.
        EXPECT_EQ(no_delta(8 + i, 1), CellValue(0.0));
        EXPECT_EQ(no_delta(13 + i, 1), CellValue(0.0));
    }
}

// k + 2n + 8 rows and n + k + 1 columns: 16384 views of one asset fill one column too many,
// refused before the k x k view covariance is made and inverted; the argument checks come first.
TEST(BlackLitterman, RefusesMoreViewsThanTheSheetHasColumns) {
    const CellMatrix Pi = row_of({0.07}), S = matrix_of({{0.04}}), e = range_of({{E}});
    // 16384 rows of one weight each: 16384 + 2 + 8 = 16394 rows and 1 + 16384 + 1 = 16386 columns.
    const CellMatrix P = matrix_of(matrix(16384, vec{1.0}));
    const CellMatrix Q = row_of(vec(16384, 0.05));
    EXPECT_EQ(failure_of([&] { Black_Litterman(Pi, S, P, Q, e, e, e, e); }),
              "The result has 16394 rows and 16386 columns, more than Excel's sheet holds (1048576 rows, 16384 columns)");
    EXPECT_EQ(failure_of([&] { Black_Litterman(Pi, S, P, Q, e, e, e, range_of({{2.0}})); }),
              "Input tau must be between 0 and 1 inclusive");
}

TEST(BlackLitterman, ArgumentFailures) {
    const CellMatrix Pi = row_of(prior), S = matrix_of(sigma), P = matrix_of(views), Q = row_of(view_returns);
    const CellMatrix e = range_of({{E}});
    struct failure_case {
        CellMatrix pi, s, p, q, omega, levels, delta, tau;
        std::string message;
    };
    // Each case changes one argument from the valid set, and the message expected is that of the
    // first check it fails.
    const failure_case failures[] = {
        {matrix_of({{1, 2}, {3, 4}}), S, P, Q, e, e, e, e, "Data must be in 1 row or 1 column"},
        {range_of({{1., "a", 2.}}), S, P, Q, e, e, e, e, "Input assetReturns must be in one row or one column"},
        {Pi, matrix_of({{1, 0, 0}, {0, 1, 0}}), P, Q, e, e, e, e, "Input matrix assetCov must be a square matrix"},
        {Pi, matrix_of({{1, 0}, {0, 1}}), P, Q, e, e, e, e, "Input matrix assetCov must be the same size as assetReturns"},
        {Pi, S, matrix_of({{1, 0}}), Q, e, e, e, e,
         "The number of columns in viewAssetWeights must be the same as the size of assetReturns"},
        {Pi, S, P, range_of({{"a", 1.}}), e, e, e, e, "Input expectedReturnsViews must be in one row or one column"},
        {Pi, S, P, row_of({1}), e, e, e, e,
         "Input vector viewReturns must be the same size as the number of rows in viewAssetWeights"},
        {Pi, S, P, Q, range_of({{"a"}}), e, e, e, "viewCov matrix must be a symmetric matrix"},
        {Pi, S, P, Q, matrix_of({{1, 0}}), e, e, e, "Input matrix viewCov must be a square matrix"},
        {Pi, S, P, Q, matrix_of({{1}}), e, e, e,
         "Input square matrix viewCov must be the same size as the number of rows in viewAssetWeights"},
        {Pi, S, P, Q, e, row_of({0.5}), e, e,
         "Input vector viewConfidenceLevels must be the same size as the number of rows in viewAssetWeights"},
        {Pi, S, P, Q, e, range_of({{"a"}}), e, e, "Input viewConfidenceLevels must be in one row or one column"},
        {Pi, S, P, Q, e, e, range_of({{"a"}}), e, "Input riskAversionCoef must be a number"},
        {Pi, S, P, Q, e, e, range_of({{-0.1}}), e, "Input riskAversionCoef must be non-negative"},
        {Pi, S, P, Q, e, e, e, range_of({{"a"}}), "Input tau must be a number"},
        {Pi, S, P, Q, e, e, e, range_of({{1.5}}), "Input tau must be between 0 and 1 inclusive"},
        {Pi, S, P, Q, e, e, e, range_of({{-0.01}}), "Input tau must be between 0 and 1 inclusive"},
    };
    // A two-dimensional Pi gets a general shape message, a non-numeric cell a named one; one text
    // cell for viewCov fails the symmetry check; tau is checked from both ends of [0, 1].
    for (const failure_case& f : failures)
        EXPECT_EQ(failure_of([&] { Black_Litterman(f.pi, f.s, f.p, f.q, f.omega, f.levels, f.delta, f.tau); }),
                  f.message);
}
