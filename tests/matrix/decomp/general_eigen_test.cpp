// General real eigen solver: the worked cases with their orders and signs, complex pairs checked
// in complex arithmetic, statuses of the failures, and termination on non-finite input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>

#include "matrix/general_eigen.h"
#include "tests/matrix/decomp/matrix_checks.h"

using namespace velquor;

namespace {
struct eigen_result {
    int status;
    std::vector<double> re, im;
    row_matrix vectors;
};
eigen_result solve(const row_matrix& a) {
    eigen_result r;
    r.status = general_eigen(a, r.re, r.im, r.vectors);
    return r;
}

// Largest |A x - lambda x| over the eigenpairs, the complex ones taken from their column pairs.
double residual(const row_matrix& a, const eigen_result& r) {
    const std::size_t n = a.size();
    double worst = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        std::vector<std::complex<double>> x(n);
        for (std::size_t i = 0; i < n; ++i) {
            if (r.im[k] == 0.0)
                x[i] = r.vectors[i][k];
            else if (r.im[k] > 0.0)
                x[i] = {r.vectors[i][k], r.vectors[i][k + 1]};
            else
                x[i] = {r.vectors[i][k - 1], -r.vectors[i][k]};
        }
        const std::complex<double> lambda(r.re[k], r.im[k]);
        for (std::size_t i = 0; i < n; ++i) {
            std::complex<double> ax = 0.0;
            for (std::size_t j = 0; j < n; ++j) ax += a[i][j] * x[j];
            worst = std::fmax(worst, std::abs(ax - lambda * x[i]));
        }
    }
    return worst;
}

// Every eigenvector has a largest component of 1 (+ 0i).
void expect_normalised(const eigen_result& r) {
    const std::size_t n = r.re.size();
    for (std::size_t k = 0; k < n; ++k) {
        if (r.im[k] < 0.0) continue;
        double largest = 0.0;
        std::complex<double> at;
        for (std::size_t i = 0; i < n; ++i) {
            const std::complex<double> x(r.vectors[i][k], r.im[k] > 0.0 ? r.vectors[i][k + 1] : 0.0);
            if (std::abs(x) > largest) {
                largest = std::abs(x);
                at = x;
            }
        }
        EXPECT_NEAR(at.real(), 1.0, 1e-15);
        EXPECT_NEAR(at.imag(), 0.0, 1e-15);
    }
}
}  // namespace

TEST(GeneralEigen, WorkedCasesInTheSolversOrder) {
    const double root33 = std::sqrt(33.0);
    struct test_case {
        row_matrix a;
        std::vector<double> re, im;
        row_matrix vectors;
    };
    const test_case cases[] = {
        {{{-4.5}}, {-4.5}, {0.0}, {{1.0}}},
        {{{0.0, 1.0}, {-2.0, -3.0}}, {-1.0, -2.0}, {0.0, 0.0}, {{1.0, -0.5}, {-1.0, 1.0}}},
        {{{1.0, 2.0}, {3.0, 4.0}}, {(5.0 - root33) / 2.0, (5.0 + root33) / 2.0}, {0.0, 0.0},
         {{1.0, (root33 - 3.0) / 6.0}, {(3.0 - root33) / 4.0, 1.0}}},
        // A rotation: the eigenvector of +i is (1, -i).
        {{{0.0, -1.0}, {1.0, 0.0}}, {0.0, 0.0}, {1.0, -1.0}, {{1.0, 0.0}, {0.0, -1.0}}},
        // Diagonal: every position isolated, the diagonal in its own order, unit vectors.
        {{{3.0, 0.0, 0.0}, {0.0, -1.0, 0.0}, {0.0, 0.0, 7.0}}, {3.0, -1.0, 7.0}, {0.0, 0.0, 0.0}, identity_of(3)},
    };
    for (const test_case& c : cases) {
        const eigen_result r = solve(c.a);
        ASSERT_EQ(r.status, 0);
        for (std::size_t k = 0; k < c.re.size(); ++k) {
            EXPECT_NEAR(r.re[k], c.re[k], 1e-14);
            EXPECT_EQ(r.im[k], c.im[k]);
        }
        EXPECT_LT(max_difference(r.vectors, c.vectors), 1e-14);
    }
}

TEST(GeneralEigen, IsolatedPositionsTakeNoIterations) {
    row_matrix a{{3.0, 0.0, 0.0}, {0.0, -1.0, 0.0}, {0.0, 0.0, 7.0}};
    double* rows[3] = {a[0].data(), a[1].data(), a[2].data()};
    row_matrix ev(3, std::vector<double>(3));
    double* ev_rows[3] = {ev[0].data(), ev[1].data(), ev[2].data()};
    double wr[3], wi[3];
    int cnt[3] = {5, 5, 5};
    ASSERT_EQ(general_eigen_solve(3, rows, ev_rows, wr, wi, cnt), 0);
    EXPECT_EQ(std::vector<int>(cnt, cnt + 3), (std::vector<int>{0, 0, 0}));
}

TEST(GeneralEigen, DefectiveMatrixGetsAPerturbedSecondVector) {
    const eigen_result r = solve({{1.0, 1.0}, {0.0, 1.0}});
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.re, (std::vector<double>{1.0, 1.0}));
    EXPECT_EQ(r.vectors[0][0], 1.0);
    EXPECT_EQ(r.vectors[1][0], 0.0);
    EXPECT_EQ(r.vectors[0][1], 1.0);
    // The zero pivot is replaced by epsilon times the norm 3 of the triangle.
    EXPECT_DOUBLE_EQ(r.vectors[1][1], -3.0 * 2.220446049250313e-16);
}

TEST(GeneralEigen, CompanionMatrixWithAComplexPair) {
    // (x^2 + 1)(x - 2)(x - 3) = x^4 - 5x^3 + 7x^2 - 5x + 6: eigenvalues i, -i, 2, 3.
    const row_matrix a{{5.0, -7.0, 5.0, -6.0}, {1.0, 0.0, 0.0, 0.0}, {0.0, 1.0, 0.0, 0.0}, {0.0, 0.0, 1.0, 0.0}};
    const eigen_result r = solve(a);
    ASSERT_EQ(r.status, 0);
    std::vector<double> real_ones;
    int pairs = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        if (r.im[k] == 0.0) {
            real_ones.push_back(r.re[k]);
        } else if (r.im[k] > 0.0) {
            ++pairs;
            ASSERT_LT(k + 1, 4u);
            EXPECT_NEAR(r.re[k], 0.0, 1e-13);
            EXPECT_NEAR(r.im[k], 1.0, 1e-13);
            EXPECT_EQ(r.re[k + 1], r.re[k]);
            EXPECT_EQ(r.im[k + 1], -r.im[k]);
        }
    }
    EXPECT_EQ(pairs, 1);
    std::sort(real_ones.begin(), real_ones.end());
    ASSERT_EQ(real_ones.size(), 2u);
    EXPECT_NEAR(real_ones[0], 2.0, 1e-13);
    EXPECT_NEAR(real_ones[1], 3.0, 1e-13);
    EXPECT_LT(residual(a, r), 1e-12);
    expect_normalised(r);
}

TEST(GeneralEigen, DenseNonSymmetricResiduals) {
    for (int n : {3, 12, 60}) {
        const row_matrix a = test_matrix(n, n, 70 + n);
        const eigen_result r = solve(a);
        ASSERT_EQ(r.status, 0);
        EXPECT_LT(residual(a, r), 1e-11);
        expect_normalised(r);
    }
}

TEST(GeneralEigen, FailuresLeaveZeros) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct test_case {
        row_matrix a;
    };
    const test_case cases[] = {
        {{{0.0, 0.0}, {0.0, 0.0}}},           // all zero: nothing to back-substitute
        {{}},                                  // no rows
        {{{1.0, 2.0, 3.0}, {4.0, 5.0}, {6.0, 7.0, 8.0}}},  // a short row
        {{{nan, 1.0, 2.0}, {1.0, 2.0, 3.0}, {4.0, 5.0, 6.0}}},  // never converges
    };
    for (const test_case& c : cases) {
        const eigen_result r = solve(c.a);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.re, std::vector<double>(c.a.size(), 0.0));
        EXPECT_EQ(r.im, std::vector<double>(c.a.size(), 0.0));
        EXPECT_EQ(r.vectors, row_matrix(c.a.size(), std::vector<double>(c.a.size(), 0.0)));
    }
    // The solver's own statuses: an all-zero matrix, and no convergence at a position of 2 or more.
    row_matrix zero(3, std::vector<double>(3, 0.0)), ev(3, std::vector<double>(3, 0.0));
    double* rows[3] = {zero[0].data(), zero[1].data(), zero[2].data()};
    double* ev_rows[3] = {ev[0].data(), ev[1].data(), ev[2].data()};
    double wr[3], wi[3];
    int cnt[3];
    EXPECT_EQ(general_eigen_solve(3, rows, ev_rows, wr, wi, cnt), 499);
    EXPECT_EQ(general_eigen_solve(0, rows, ev_rows, wr, wi, cnt), 1);
}

TEST(GeneralEigen, BalancingEndsOnSumsThatAreNotFinite) {
    const double inf = std::numeric_limits<double>::infinity();
    const double big = std::numeric_limits<double>::max();
    const row_matrix cases[] = {
        {{1.0, inf, 1.0}, {1.0, 1.0, 1.0}, {1.0, 1.0, 1.0}},
        {{1.0, 1.0, 1.0}, {inf, 1.0, 1.0}, {1.0, 1.0, 1.0}},
        {{1.0, big, big}, {1e-300, 1.0, 1.0}, {1.0, 1.0, 1.0}},  // a row sum overflows
        {{1.0, big}, {1e-308, 1.0}},
    };
    for (const row_matrix& a : cases) {
        const eigen_result r = solve(a);  // must return; the answer itself is not defined
        EXPECT_TRUE(r.status == 0 || r.status == 1);
    }
    // Rows and columns far apart in size are balanced, and the result is unchanged by it.
    const row_matrix skewed{{1.0, 1e12, 0.0}, {1e-12, 2.0, 1e10}, {0.0, 1e-10, 3.0}};
    const eigen_result r = solve(skewed);
    ASSERT_EQ(r.status, 0);
    std::vector<double> values = r.re;
    std::sort(values.begin(), values.end());
    // Similar to the tridiagonal matrix with 1, 2, 3 on the diagonal and ones beside it.
    const eigen_result plain = solve({{1.0, 1.0, 0.0}, {1.0, 2.0, 1.0}, {0.0, 1.0, 3.0}});
    std::vector<double> expected = plain.re;
    std::sort(expected.begin(), expected.end());
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(values[k], expected[k], 1e-12);
}
