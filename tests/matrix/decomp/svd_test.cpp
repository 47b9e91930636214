// Singular value decomposition: sign conventions of small cases, ordering, reconstruction and
// orthogonality, known singular values, and the failure that leaves the input alone.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "matrix/matrix_c.h"
#include "matrix/svd.h"
#include "tests/addin/range_builder.h"
#include "tests/matrix/decomp/matrix_checks.h"

using namespace velquor;

TEST(Svd, SignsOfTheSmallestCases) {
    struct test_case {
        row_matrix a;
        row_matrix u;
        std::vector<double> w;
        row_matrix v;
    };
    const test_case cases[] = {
        {{{2.0}}, {{-1.0}}, {2.0}, {{-1.0}}},
        {{{-3.0}}, {{-1.0}}, {3.0}, {{1.0}}},
        {{{0.0}}, {{1.0}}, {0.0}, {{1.0}}},
        // Equal singular values keep their index order.
        {{{1.0, 0.0}, {0.0, 1.0}}, {{-1.0, 0.0}, {0.0, -1.0}}, {1.0, 1.0}, {{-1.0, 0.0}, {0.0, -1.0}}},
        // A zero matrix: V the identity, U ones on its main diagonal (nothing for the columns beyond m).
        {{{0.0, 0.0}, {0.0, 0.0}, {0.0, 0.0}}, {{1.0, 0.0}, {0.0, 1.0}, {0.0, 0.0}}, {0.0, 0.0},
         {{1.0, 0.0}, {0.0, 1.0}}},
        {{{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}}, {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}}, {0.0, 0.0, 0.0}, identity_of(3)},
    };
    for (const test_case& c : cases) {
        row_matrix u = c.a;
        std::vector<double> w{7.0};
        row_matrix v{{7.0}};
        svd(u, w, v);
        EXPECT_EQ(u, c.u);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(v, c.v);
    }
}

TEST(Svd, ReproducesTheMatrixWithOrderedValuesAndOrthogonalFactors) {
    const row_matrix cases[] = {
        test_matrix(7, 4, 1),
        test_matrix(3, 5, 2),  // wide: at least two singular values vanish
        test_matrix(40, 40, 3),
        // Rank 1 with repeated columns.
        {{1.0, 2.0, 2.0}, {2.0, 4.0, 4.0}, {3.0, 6.0, 6.0}, {-1.0, -2.0, -2.0}},
    };
    for (const row_matrix& a : cases) {
        row_matrix u = a;
        std::vector<double> w;
        row_matrix v;
        svd(u, w, v);
        const std::size_t m = a.size(), n = a[0].size();
        ASSERT_EQ(u.size(), m);
        ASSERT_EQ(u[0].size(), n);
        ASSERT_EQ(w.size(), n);
        for (std::size_t k = 0; k + 1 < n; ++k) EXPECT_GE(w[k], w[k + 1]);
        for (double x : w) EXPECT_GE(x, 0.0);
        EXPECT_LT(max_difference(product(product(u, diagonal_of(w)), transpose_of(v)), a), 1e-13);
        EXPECT_LT(max_difference(product(transpose_of(v), v), identity_of(n)), 1e-13);
        if (m >= n) EXPECT_LT(max_difference(product(transpose_of(u), u), identity_of(n)), 1e-13);
        if (m < n)
            for (std::size_t k = m; k < n; ++k) EXPECT_LT(w[k], 1e-14);
    }
}

TEST(Svd, SingularValuesAgreeWithTheEigenvaluesOfTheGramMatrix) {
    // A^T A = [[25, 20], [20, 25]] has eigenvalues 45 and 5.
    row_matrix u{{3.0, 0.0}, {4.0, 5.0}};
    std::vector<double> w;
    row_matrix v;
    svd(u, w, v);
    EXPECT_NEAR(w[0], std::sqrt(45.0), 1e-14);
    EXPECT_NEAR(w[1], std::sqrt(5.0), 1e-14);
    // A rank-1 matrix u v^T has the one singular value |u| |v|.
    row_matrix r{{1.0, 2.0, 2.0}, {2.0, 4.0, 4.0}};
    svd(r, w, v);
    EXPECT_NEAR(w[0], std::sqrt(5.0) * 3.0, 1e-14);
    EXPECT_NEAR(w[1], 0.0, 1e-15);
}

TEST(Svd, NoConvergenceLeavesTheMatrixAsItWas) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const row_matrix a{{1.0, 2.0}, {nan, 4.0}};
    row_matrix u = a;
    std::vector<double> w;
    row_matrix v;
    EXPECT_EQ(failure_of([&] { svd(u, w, v); }), "no convergence in 40 svd iterations");
    ASSERT_EQ(u.size(), 2u);
    EXPECT_EQ(u[0], a[0]);
    EXPECT_TRUE(std::isnan(u[1][0]));
    EXPECT_EQ(u[1][1], 4.0);
}

TEST(Svd, MatrixFaceCopiesTheInputAndGivesAColumnOfValues) {
    const matrix_c a(row_matrix{{3.0, 0.0}, {4.0, 5.0}, {0.0, 0.0}});
    matrix_c u, w, v;
    svd_c(a, u, w, v);
    EXPECT_EQ(a.rows(), (row_matrix{{3.0, 0.0}, {4.0, 5.0}, {0.0, 0.0}}));
    EXPECT_EQ(u.nrow(), 3u);
    EXPECT_EQ(u.ncol(), 2u);
    EXPECT_EQ(w.nrow(), 2u);
    EXPECT_EQ(w.ncol(), 1u);
    EXPECT_NEAR(w(0, 0), std::sqrt(45.0), 1e-14);
    EXPECT_EQ(v.nrow(), 2u);
    EXPECT_EQ(v.ncol(), 2u);
}
