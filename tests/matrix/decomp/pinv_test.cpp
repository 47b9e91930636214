// Pseudo-inverse: worked cases, the relative threshold, the four Penrose conditions on a
// rank-deficient matrix, and the near-singularity test.
#include <gtest/gtest.h>

#include "matrix/matrix_c.h"
#include "matrix/pinv.h"
#include "tests/matrix/decomp/matrix_checks.h"

using namespace velquor;

TEST(Pinv, WorkedCases) {
    struct test_case {
        row_matrix a;
        row_matrix expected;
        double tolerance;
    };
    const test_case cases[] = {
        {{{4.0}}, {{0.25}}, 0.0},
        {{{0.0}}, {{0.0}}, 0.0},
        {{{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}}, {{0.0, 0.0}, {0.0, 0.0}, {0.0, 0.0}}, 0.0},
        {{{3.0}, {4.0}}, {{0.12, 0.16}}, 1e-16},  // v^T / |v|^2
        // 1e-15 lies below 2.220446049250313e-14 times the largest value and counts as zero; 1e-13 does not.
        {{{1.0, 0.0}, {0.0, 1e-15}}, {{1.0, 0.0}, {0.0, 0.0}}, 0.0},
        {{{1.0, 0.0}, {0.0, 1e-13}}, {{1.0, 0.0}, {0.0, 1e13}}, 1e-3},
        // Scaling the matrix scales the result by the reciprocal and drops the same values.
        {{{1e6, 0.0}, {0.0, 1e-9}}, {{1e-6, 0.0}, {0.0, 0.0}}, 1e-22},
        {{{2.0, 0.0}, {0.0, 4.0}}, {{0.5, 0.0}, {0.0, 0.25}}, 1e-16},
    };
    for (const test_case& c : cases) {
        const row_matrix p = moore_penrose_inverse(c.a);
        ASSERT_EQ(p.size(), c.expected.size());
        ASSERT_EQ(p[0].size(), c.expected[0].size());
        EXPECT_LE(max_difference(p, c.expected), c.tolerance);
    }
}

TEST(Pinv, PenroseConditionsOnARankDeficientMatrix) {
    // Rank 2, 5 x 4: the third column is the sum of the first two, the fourth twice the first.
    row_matrix a = test_matrix(5, 4, 11);
    for (auto& row : a) {
        row[2] = row[0] + row[1];
        row[3] = 2.0 * row[0];
    }
    const row_matrix copy = a;
    const row_matrix p = moore_penrose_inverse(a);
    EXPECT_EQ(a, copy);
    ASSERT_EQ(p.size(), 4u);
    ASSERT_EQ(p[0].size(), 5u);
    const row_matrix ap = product(a, p);
    const row_matrix pa = product(p, a);
    EXPECT_LT(max_difference(product(ap, a), a), 1e-12);
    EXPECT_LT(max_difference(product(pa, p), p), 1e-12);
    EXPECT_LT(max_difference(ap, transpose_of(ap)), 1e-12);
    EXPECT_LT(max_difference(pa, transpose_of(pa)), 1e-12);
}

TEST(Pinv, RankOneMatrixAgainstItsClosedForm) {
    // (u v^T)+ = v u^T / (|u|^2 |v|^2)
    const std::vector<double> u{1.0, -2.0, 3.0}, v{2.0, 1.0};
    row_matrix a(3, std::vector<double>(2));
    row_matrix expected(2, std::vector<double>(3));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j) {
            a[i][j] = u[i] * v[j];
            expected[j][i] = v[j] * u[i] / (14.0 * 5.0);
        }
    EXPECT_LT(max_difference(moore_penrose_inverse(a), expected), 1e-15);
}

TEST(Pinv, SquareNonSingularGivesTheInverse) {
    const row_matrix a = test_matrix(12, 12, 5);
    EXPECT_LT(max_difference(product(a, moore_penrose_inverse(a)), identity_of(12)), 1e-11);
    const matrix_c m(row_matrix{{2.0, 0.0}, {0.0, 4.0}, {0.0, 0.0}});
    EXPECT_LT(max_difference(m.pseudo_inverse().rows(), row_matrix{{0.5, 0.0, 0.0}, {0.0, 0.25, 0.0}}), 1e-16);
}

TEST(Pinv, NearSingular) {
    struct test_case {
        row_matrix a;
        bool near_singular;
    };
    const test_case cases[] = {
        {{{1.0, 0.0}, {0.0, 1.0}}, false},
        {{{1.0, 0.0}, {0.0, 1e-9}}, true},
        {{{1e-8}}, true},
        {{{1e-9, 0.0}, {0.0, 1e-9}}, true},  // absolute below 1: equal values do not help
        {{{1e6, 0.0}, {0.0, 1e-3}}, true},   // relative above 1
        {{{1e6, 0.0}, {0.0, 1.0}}, false},
    };
    for (const test_case& c : cases) EXPECT_EQ(is_near_singular(c.a), c.near_singular);
}

TEST(GramPseudoInverse, IsThePseudoInverseOfTheProductAndCutsTheSameValues) {
    // (A'A)+ = A+ (A+)': both come from one decomposition of A, so the same singular values are
    // kept, rank-deficient, wide and at the threshold alike.
    row_matrix deficient = test_matrix(5, 4, 11);
    for (auto& row : deficient) {
        row[2] = row[0] + row[1];
        row[3] = 2.0 * row[0];
    }
    const row_matrix cases[] = {
        test_matrix(7, 3, 2), deficient, test_matrix(2, 4, 3), {{0.0, 0.0}, {0.0, 0.0}},
        {{1.0, 0.0}, {0.0, 1e-15}},  // dropped: at most 2.220446049250313e-14 times the largest
        {{1.0, 0.0}, {0.0, 1e-13}},  // kept, with 1e26 on the diagonal
    };
    for (const row_matrix& a : cases) {
        const row_matrix p = moore_penrose_inverse(a);
        const row_matrix expected = product(p, transpose_of(p));
        const row_matrix g = gram_pseudo_inverse(a);
        ASSERT_EQ(g.size(), a[0].size());
        for (std::size_t i = 0; i < g.size(); ++i)
            for (std::size_t j = 0; j < g.size(); ++j) {
                EXPECT_EQ(g[i][j], g[j][i]);
                EXPECT_NEAR(g[i][j], expected[i][j], 1e-12 * std::fabs(expected[i][j]) + 1e-12) << i << "," << j;
            }
    }
}

TEST(GramPseudoInverse, KeepsWhatTheProductLoses) {
    // Columns of scale 1 and 1e-8 with condition number about 1e8: A'A has about 1e16, beyond
    // the threshold, so its own pseudo-inverse drops a direction that A still resolves.
    const row_matrix a{{1.0, 1e-8}, {1.0, 2e-8}, {1.0, 3e-8}};
    // (A'A)^-1 in closed form: [[s_tt, -s_t], [-s_t, n]] / (n s_tt - s_t^2) with t = 1e8 x.
    const double n = 3, st = 6e-8, stt = 14e-16, det = n * stt - st * st;
    const row_matrix exact{{stt / det, -st / det}, {-st / det, n / det}};
    const row_matrix g = gram_pseudo_inverse(a);
    for (std::size_t i = 0; i < 2; ++i)
        for (std::size_t j = 0; j < 2; ++j) EXPECT_NEAR(g[i][j], exact[i][j], 1e-6 * std::fabs(exact[i][j]));
    const row_matrix old = moore_penrose_inverse(product(transpose_of(a), a));
    EXPECT_LT(old[1][1], 1e-6 * exact[1][1]);
}
