// Factor analysis: unrotated loadings against an eigen decomposition computed once with R; the
// rotation against a replay that takes the polar factor of the 2 x 2 matrix G in closed form in
// place of the singular value decomposition; the report's identities and messages.
#include "multivariate/factor/factor_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "multivariate/factor/factor_rotation.h"
#include "tests/addin/range_builder.h"

using namespace velquor;

namespace {

const CellMatrix data = range_of({{"a", "b", "c"}, {1.0, 2.0, 3.0}, {2.0, 1.0, 5.0}, {4.0, 4.0, 4.0}, {3.0, 0.0, 1.0}});
double num(const CellMatrix& m, std::size_t r, std::size_t c) { return m(r, c).NumericValue(); }

// The rotation replayed for two factors. For G = [a b; c d] the polar factor U V' is the
// rotation ((a+d, b-c), (c-b, a+d)) / r with r = |(a+d, c-b)| when det G >= 0, and the reflection
// ((a-d, b+c), (b+c, d-a)) / r with r = |(a-d, b+c)| otherwise; r is then the sum of the
// singular values.
struct replay_result {
    double R[2][2];
    int decompositions;
};
replay_result replay_rotation(const row_matrix& N, double gamma) {
    const std::size_t p = N.size();
    replay_result out{{{1, 0}, {0, 1}}, 0};
    double d_prev = 0.0;
    for (;;) {
        double L[16][2], D[2] = {0, 0}, G[2][2] = {{0, 0}, {0, 0}};
        for (std::size_t i = 0; i < p; ++i)
            for (int j = 0; j < 2; ++j) {
                L[i][j] = N[i][0] * out.R[0][j] + N[i][1] * out.R[1][j];
                D[j] += L[i][j] * L[i][j];
            }
        for (std::size_t i = 0; i < p; ++i)
            for (int j = 0; j < 2; ++j) {
                const double h = L[i][j] * L[i][j] * L[i][j] * (1.0 - gamma / p * D[j]);
                G[0][j] += N[i][0] * h;
                G[1][j] += N[i][1] * h;
            }
        const double a = G[0][0], b = G[0][1], c = G[1][0], d = G[1][1];
        double sum;
        if (a * d - b * c >= 0) {
            sum = std::hypot(a + d, c - b);
            out.R[0][0] = (a + d) / sum, out.R[0][1] = (b - c) / sum;
            out.R[1][0] = (c - b) / sum, out.R[1][1] = (a + d) / sum;
        } else {
            sum = std::hypot(a - d, b + c);
            out.R[0][0] = (a - d) / sum, out.R[0][1] = (b + c) / sum;
            out.R[1][0] = (b + c) / sum, out.R[1][1] = (d - a) / sum;
        }
        ++out.decompositions;
        if (std::fabs(sum) <= 2.220446049250313e-16 || std::fabs((sum - d_prev) / sum) < 1e-7) break;
        d_prev = sum;
        if (out.decompositions == 50) break;
    }
    return out;
}

TEST(FactorRotation, FollowsTheTwoFactorReplayIncludingTheCap) {
    const row_matrix settles = {{-0.54266235809610797, -0.83995093017721678},
                                {-0.56510264713674252, 0.82502060471181327},
                                {-0.99184201233850489, -0.12747322291487306},
                                {-0.74564006217748202, -0.66634893087327807},
                                {0.76878615122334226, -0.63950594499754265}};
    // Rows of unit length that keep the criterion moving for all 50 decompositions.
    const row_matrix capped = {{-0.61532740264449337, -0.788271645788925723},
                               {-0.63031070755782070, 0.776342973136203041},
                               {-0.19734053236447541, 0.980335001051225174},
                               {-0.99906593987508796, -0.043211662563563083},
                               {-0.39204704248737687, -0.919945170364462994}};
    for (const row_matrix* N : {&settles, &capped}) {
        const replay_result expected = replay_rotation(*N, 1.0);
        int count = 0;
        const row_matrix R = factor_analysis_fit(*N, 1.0, &count);
        EXPECT_EQ(count, expected.decompositions);
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) EXPECT_NEAR(R[i][j], expected.R[i][j], 1e-12);
    }
    EXPECT_LT(replay_rotation(settles, 1.0).decompositions, 50);
    EXPECT_EQ(replay_rotation(capped, 1.0).decompositions, 50);
}

TEST(FactorAnalysis, UnrotatedLoadingsMatchTheReference) {
    // sqrt(eigenvalue) x eigenvector of the covariance (divisor n), from R, columns sign free.
    const double L[3][2] = {{0.32674123751875422, 0.92341883491156651},
                            {1.32117532105343982, 0.47866679966078757},
                            {1.20925527232582164, -0.77247690951965109}};
    const double h[3] = {0.95946218096472191, 1.97462613405816034, 2.05901888938882838};
    const CellMatrix r = factor_analysis(data, range_of({{2.0}}), CellMatrix(1, 1));
    ASSERT_EQ(r.RowsInStructure(), 28u);
    ASSERT_EQ(r.ColumnsInStructure(), 4u);
    EXPECT_EQ(r(7, 0), CellValue("Total Variance"));
    EXPECT_DOUBLE_EQ(num(r, 7, 1), 1.25 + 2.1875 + 2.1875);
    EXPECT_EQ(r(14, 0), CellValue("Factors"));
    EXPECT_EQ(r(14, 2), CellValue("Factor2"));
    EXPECT_EQ(r(14, 3), CellValue("Communality"));
    for (int j = 0; j < 2; ++j) {
        const double sign = num(r, 15, 1 + j) * L[0][j] < 0 ? -1.0 : 1.0;
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(sign * num(r, 15 + i, 1 + j), L[i][j], 1e-12);
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(num(r, 15 + i, 3), h[i], 1e-12);
        EXPECT_NEAR(num(r, 20 + i, 3), h[i], 1e-12);  // the rotated block shows the same
    }
    // The rotated loadings keep every communality: R is orthogonal.
    double explained = 0.0;
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(std::pow(num(r, 20 + i, 1), 2) + std::pow(num(r, 20 + i, 2), 2), h[i], 1e-12);
        explained += h[i];
    }
    EXPECT_EQ(r(24, 0), CellValue("Variance Explained by Each Factor"));
    EXPECT_EQ(r(24, 3), CellValue("Total from Factors"));
    EXPECT_NEAR(num(r, 25, 3), explained, 1e-12);
    EXPECT_NEAR(num(r, 25, 1) + num(r, 25, 2), explained, 1e-12);
    EXPECT_NEAR(num(r, 26, 3), explained / 5.625, 1e-12);
    EXPECT_NEAR(num(r, 26, 1), num(r, 25, 1) / 5.625, 1e-15);
}

TEST(FactorAnalysis, OneFactorAndAllFactors) {
    const CellMatrix one = factor_analysis(data, range_of({{1.0}}), range_of({{"corr"}}));
    ASSERT_EQ(one.ColumnsInStructure(), 4u);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(std::fabs(num(one, 20 + i, 1)), std::fabs(num(one, 15 + i, 1)), 1e-15);
    EXPECT_EQ(num(one, 20, 1) * num(one, 15, 1) > 0, num(one, 21, 1) * num(one, 16, 1) > 0);

    // numFactors = p: every communality is the diagonal of S, and the factors explain all of T.
    const CellMatrix all = factor_analysis(data, range_of({{3.0}}), CellMatrix(1, 1));
    ASSERT_EQ(all.ColumnsInStructure(), 5u);
    const double diagonal[3] = {1.25, 2.1875, 2.1875};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(num(all, 15 + i, 4), diagonal[i], 1e-12);
    EXPECT_NEAR(num(all, 25, 4), 5.625, 1e-12);
    EXPECT_NEAR(num(all, 26, 4), 1.0, 1e-12);
}

TEST(FactorAnalysis, Messages) {
    const CellMatrix left_out(1, 1);
    const struct {
        CellMatrix data, factors, choice;
        std::string message;
    } cases[] = {
        {CellMatrix(), range_of({{1.0}}), left_out, "Input data is empty"},
        {data, range_of({{1.0}}), range_of({{"COVARIANCE"}}), "Valid input of covOrCorr is COV, CORR, or MATRIX"},
        {data, range_of({{4.0}}), left_out, "numFactors must be less than or equal to number of variables"},
        {data, range_of({{0.0}}), left_out, "numFactors must be a positive integer"},
        {data, left_out, left_out, "numFactors must be a positive integer"},
        {data, range_of({{"two"}}), left_out, "numFactors must be a positive integer"},
        {range_of({{1.0, 2.0}, {3.0, 4.0}}), range_of({{1.0}}), range_of({{"MATRIX"}}), "The matrix must be symmetric"},
        // A second eigenvalue below zero has no real loading.
        {range_of({{1.0, 2.0}, {2.0, 1.0}}), range_of({{2.0}}), range_of({{"MATRIX"}}),
         "numFactors must not exceed the number of non-negative eigenvalues"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failure_of([&] { factor_analysis(c.data, c.factors, c.choice); }), c.message) << c.message;
}

TEST(FactorAnalysis, AVariableWithoutLoadingKeepsZeros) {
    // Under COV a constant variable has communality 0; its row stays 0 instead of 0/0.
    const CellMatrix r = factor_analysis(range_of({{"a", "k", "b"}, {1.0, 5.0, 2.0}, {2.0, 5.0, 1.0}, {4.0, 5.0, 7.0}}),
                                         range_of({{1.0}}), CellMatrix(1, 1));
    EXPECT_EQ(num(r, 16, 2), 0.0);
    EXPECT_EQ(num(r, 21, 1), 0.0);
    EXPECT_EQ(num(r, 21, 2), 0.0);
    EXPECT_TRUE(std::isfinite(num(r, 20, 1)));
}

}  // namespace
