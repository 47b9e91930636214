// The Sylvester and banded solvers against dense solves, and the covariance, correlation and
// distance kernels against hand-computed values.
#include <gtest/gtest.h>

#include <cmath>

#include "matrix/banded_solvers.h"
#include "matrix/covariance.h"
#include "matrix/pinv.h"
#include "matrix/pole_placement.h"
#include "matrix/row_matrix_ops.h"
#include "matrix/sylvester.h"
#include "tests/addin/range_builder.h"
#include "tests/matrix/decomp/matrix_checks.h"

using namespace velquor;

namespace {
// The Moore–Penrose inverse times r equals A^-1 r when A is invertible, so it gives a dense answer
// to compare the banded solvers with.
std::vector<double> dense_solve(const row_matrix& A, const std::vector<double>& r) {
    return matrix_vector_multiply(moore_penrose_inverse(A), r);
}
// This is the largest entrywise gap over a's length, so b must be at least as long as a.
double max_gap(const std::vector<double>& a, const std::vector<double>& b) {
    double d = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) d = std::fmax(d, std::fabs(a[i] - b[i]));
    return d;
}
}  // namespace

// A is 3 x 3 and B is 2 x 2, so X has C's 3 x 2 shape; the residual A X + X B - C is what gets
// checked.
TEST(Sylvester, SolvesTheEquation) {
    const row_matrix A = test_matrix(3, 3, 1), B = test_matrix(2, 2, 2), C = test_matrix(3, 2, 3);
    const row_matrix X = sylvester_solve(A, B, C);
    ASSERT_EQ(X.size(), 3u);
    ASSERT_EQ(X[0].size(), 2u);
    EXPECT_LT(max_difference(matrix_add(product(A, X), product(X, B)), C), 1e-12);
    // Diagonal A and B: X[i][j] = C[i][j] / (a_i + b_j).
    const row_matrix D = sylvester_solve({{1.0, 0.0}, {0.0, 2.0}}, {{3.0}}, {{8.0}, {10.0}});
    // 8 / (1 + 3) = 2 and 10 / (2 + 3) = 2.
    EXPECT_NEAR(D[0][0], 2.0, 1e-15);
    EXPECT_NEAR(D[1][0], 2.0, 1e-15);
    // a + b = 0: the minimum-norm answer 0, no failure.
    EXPECT_EQ(sylvester_solve({{1.0}}, {{-1.0}}, {{5.0}})[0][0], 0.0);
}

// C is 100 x 100, and 100 × 100 = 10000 is above the 8000 the message names.
TEST(Sylvester, RefusesSystemsTooLargeForMemory) {
    const row_matrix A(100, std::vector<double>(100, 0.0));
    EXPECT_EQ(failure_of([&] { sylvester_solve(A, A, A); }),
              "The Sylvester system is too large: the number of rows of C times the number of columns of C must be "
              "at most 8000");
}

// The four rows of bands give the sub-diagonal, the diagonal (shifted by 4), the super-diagonal
// and the right side. Each band value is written into both the band vector and the dense A, so
// both solves see the same system.
TEST(Tridiagonal, AgreesWithADenseSolve) {
    const std::size_t n = 7;
    const row_matrix bands = test_matrix(4, n, 9);
    std::vector<double> a(n - 1), b(n), c(n - 1), r = bands[3];
    row_matrix A(n, std::vector<double>(n, 0.0));
    for (std::size_t i = 0; i < n; ++i) {
        b[i] = A[i][i] = 4.0 + bands[1][i];
        if (i + 1 < n) {
            a[i] = A[i + 1][i] = bands[0][i];
            c[i] = A[i][i + 1] = bands[2][i];
        }
    }
    std::vector<double> x;
    tridiagonalMatrixSolver(a, b, c, r, x);
    EXPECT_LT(max_gap(x, dense_solve(A, r)), 1e-14);
    // Since 2 - 1 = 1, -1 + 2 - 1 = 0 and -1 + 2 = 1, the ones solve the system.
    tridiagonalMatrixSolver({-1.0, -1.0}, {2.0, 2.0, 2.0}, {-1.0, -1.0}, {1.0, 0.0, 1.0}, x);
    EXPECT_LT(max_gap(x, {1.0, 1.0, 1.0}), 1e-15);
}

// b[0] = 0 fails at the first pivot with "rewrite equations". [[1, 1], [1, 1]] has a good first
// pivot, but the second becomes 1 - 1 = 0 and gives the shorter message. Two sub-diagonal entries
// for two rows, and four empty vectors, fail the length check.
TEST(Tridiagonal, ZeroPivotsAndBandLengths) {
    std::vector<double> x;
    EXPECT_EQ(failure_of([&] { tridiagonalMatrixSolver({1.0}, {0.0, 1.0}, {1.0}, {1.0, 1.0}, x); }),
              "tridiagonalMatrixSolver failed: rewrite equations");
    EXPECT_EQ(failure_of([&] { tridiagonalMatrixSolver({1.0}, {1.0, 1.0}, {1.0}, {1.0, 1.0}, x); }),
              "tridiagonalMatrixSolver failed");
    EXPECT_EQ(failure_of([&] { tridiagonalMatrixSolver({1.0, 1.0}, {1.0, 1.0}, {1.0}, {1.0, 1.0}, x); }),
              "The numbers of off-diagonal elements must be compatible with diagonal elements in "
              "tridiagonalMatrixSolver");
    EXPECT_EQ(failure_of([&] { tridiagonalMatrixSolver({}, {}, {}, {}, x); }),
              "The numbers of off-diagonal elements must be compatible with diagonal elements in "
              "tridiagonalMatrixSolver");
}

// The bands are e (two below), c (one below), d, a (one above) and b (two above), passed in that
// order; the diagonal is shifted by 6.
TEST(Pentadiagonal, AgreesWithADenseSolve) {
    const std::size_t n = 8;
    const row_matrix bands = test_matrix(6, n, 4);
    std::vector<double> e(n - 2), c(n - 1), d(n), a(n - 1), b(n - 2), r = bands[5];
    row_matrix A(n, std::vector<double>(n, 0.0));
    for (std::size_t i = 0; i < n; ++i) {
        d[i] = A[i][i] = 6.0 + bands[2][i];
        if (i + 1 < n) {
            c[i] = A[i + 1][i] = bands[1][i];
            a[i] = A[i][i + 1] = bands[3][i];
        }
        if (i + 2 < n) {
            e[i] = A[i + 2][i] = bands[0][i];
            b[i] = A[i][i + 2] = bands[4][i];
        }
    }
    const std::vector<double> expected = dense_solve(A, r);
    std::vector<double> x;
    pentagonalMatrixSolver(e, c, d, a, b, r, x);
    EXPECT_LT(max_gap(x, expected), 1e-14);
}

TEST(Pentadiagonal, RefusesZeroPivotsAndShortSystems) {
    std::vector<double> e{0.0}, c{1.0, 0.0}, d{0.0, 1.0, 1.0}, a{1.0, 0.0}, b{0.0}, r{1.0, 1.0, 1.0}, x;
    // The first pivot is 0: a failure, not infinities in the answer.
    EXPECT_EQ(failure_of([&] { pentagonalMatrixSolver(e, c, d, a, b, r, x); }),
              "pentagonalMatrixSolver failed: zero pivot");
    // A later pivot that the elimination makes 0: rows (1, 1) and (1, 1) in the leading block.
    std::vector<double> e2{0.0}, c2{1.0, 0.0}, d2{1.0, 1.0, 1.0}, a2{1.0, 0.0}, b2{0.0}, r2{1.0, 1.0, 1.0};
    EXPECT_EQ(failure_of([&] { pentagonalMatrixSolver(e2, c2, d2, a2, b2, r2, x); }),
              "pentagonalMatrixSolver failed: zero pivot");
    // Two rows have consistent band lengths (0, 1, 2, 1, 0) and reach the dimension check. One row
    // cannot, since the bands two away would need -1 entries, so the length check fires first.
    std::vector<double> none, one{1.0}, two{1.0, 1.0};
    EXPECT_EQ(failure_of([&] { pentagonalMatrixSolver(none, one, two, one, none, two, x); }),
              "The dimension of a pentagonal must be larger than or equal to 3");
    EXPECT_EQ(failure_of([&] { pentagonalMatrixSolver(none, none, one, none, none, one, x); }),
              "The numbers of off-diagonal elements must be compatible with diagonal elements in "
              "pentagonalMatrixSolver");
}

// The divisor is the number of rows: (1, 3) has mean 2 and variance (1 + 1) / 2 = 1. In the second
// case the means are 3 and 4, and the deviations (-3, -1, 1, 3) and (-4, 0, 0, 4) give 20 / 4 = 5,
// 32 / 4 = 8 and 24 / 4 = 6. One row has no spread, so the result is all zeros.
TEST(Covariance, PopulationDivisorAndSymmetry) {
    EXPECT_EQ(covariance_matrix({{1.0, 2.0}, {3.0, 6.0}}), (row_matrix{{1.0, 2.0}, {2.0, 4.0}}));
    EXPECT_EQ(covariance_matrix({{0.0, 0.0}, {2.0, 4.0}, {4.0, 4.0}, {6.0, 8.0}}), (row_matrix{{5.0, 6.0}, {6.0, 8.0}}));
    EXPECT_EQ(covariance_matrix({{1.0, 2.0, 3.0}}), row_matrix(3, std::vector<double>(3, 0.0)));
    const row_matrix S = covariance_matrix(test_matrix(50, 6, 3));
    // Symmetry is held exactly, not within a tolerance.
    for (std::size_t i = 0; i < 6; ++i)
        for (std::size_t j = 0; j < 6; ++j) EXPECT_EQ(S[i][j], S[j][i]);
}

TEST(Correlation, UnitDiagonalAndConstantColumns) {
    const row_matrix R = correlation_matrix({{1.0, 5.0, 2.0}, {3.0, 5.0, 0.0}, {4.0, 5.0, -1.0}});
    // The constant second column still gets 1 on the diagonal and 0 elsewhere.
    EXPECT_EQ(R[0][0], 1.0);
    EXPECT_EQ(R[1][1], 1.0);
    EXPECT_EQ(R[0][1], 0.0);  // the constant column
    EXPECT_EQ(R[1][2], 0.0);
    EXPECT_NEAR(R[0][2], -1.0, 1e-15);  // the third column is 3 minus the first
    EXPECT_EQ(R[2][0], R[0][2]);
    // With one row every column is constant, so the result is the identity.
    EXPECT_EQ(correlation_matrix({{1.0, 2.0}}), (row_matrix{{1.0, 0.0}, {0.0, 1.0}}));
}

TEST(Distance, MinkowskiChebyshevAndHugeValues) {
    struct test_case {
        double power, expected;
    };
    // Rows (0, 0) and (3, 4); p = 3 gives (27 + 64)^(1/3).
    for (const test_case& c : std::vector<test_case>{{2.0, 5.0}, {1.0, 7.0}, {3.0, std::cbrt(91.0)}, {k_chebyshev_power, 4.0}}) {
        const row_matrix D = distance_matrix({{0.0, 0.0}, {3.0, 4.0}}, c.power);
        EXPECT_NEAR(D[0][1], c.expected, 1e-14) << c.power;
        EXPECT_EQ(D[1][0], D[0][1]);
        EXPECT_EQ(D[0][0], 0.0);
    }
    // 1e200 squared is beyond double range; the expected distance is √2 × 1e200.
    EXPECT_NEAR(distance_matrix({{0.0, 0.0}, {1e200, 1e200}}, 2.0)[0][1] / 1.414213562373095e+200, 1.0, 1e-15);
    // Identical rows give exactly 0, both for the Chebyshev case and for a fractional power.
    EXPECT_EQ(distance_matrix({{1.0, 2.0}, {1.0, 2.0}}, k_chebyshev_power)[0][1], 0.0);
    EXPECT_EQ(distance_matrix({{1.0, 2.0}, {1.0, 2.0}}, 3.5)[0][1], 0.0);
}

TEST(PolePlacement, PolynomialsAndGains) {
    // The coefficients run from the constant term up, without the leading 1, with the real row
    // first and then the imaginary row. (s - 1)(s - 2) = s^2 - 3 s + 2 gives (2, -3), and the
    // roots ±i give s^2 + 1, that is (1, 0).
    EXPECT_EQ(poly_from_complex_roots({1.0, 2.0}, {0.0, 0.0}), (row_matrix{{2.0, -3.0}, {0.0, 0.0}}));
    EXPECT_EQ(poly_from_complex_roots({0.0, 0.0}, {1.0, -1.0})[0], (std::vector<double>{1.0, 0.0}));
    EXPECT_EQ(failure_of([] { poly_from_complex_roots({1.0}, {}); }),
              "The length of real part and imaginary part of the roots must be the same");
    // The double integrator: c = (0, 0), a = (2, 3) for poles -1, -2, and K = (2, 3).
    pole_placement_result r = place_poles({{0.0, 1.0}, {0.0, 0.0}}, {0.0, 1.0}, {-1.0, -2.0}, {0.0, 0.0});
    EXPECT_LT(max_gap(r.a, {2.0, 3.0}), 1e-15);
    EXPECT_LT(max_gap(r.gains, {2.0, 3.0}), 1e-14);
    // Poles -1 ± i give s^2 + 2 s + 2, so a = (2, 2) and the gains are (2, 2).
    r = place_poles({{0.0, 1.0}, {0.0, 0.0}}, {0.0, 1.0}, {-1.0, -1.0}, {1.0, -1.0});
    EXPECT_LT(max_gap(r.gains, {2.0, 2.0}), 1e-14);
    // n = 1: K = (alpha - p) / beta.
    r = place_poles({{3.0}}, {2.0}, {-5.0}, {0.0});
    // (3 - (-5)) / 2 = 4.
    EXPECT_NEAR(r.gains[0], 4.0, 1e-15);
    EXPECT_EQ(failure_of([] { place_poles({{0.0, 0.0}, {0.0, 0.0}}, {1.0, 1.0}, {1.0, 2.0}, {0.0, 0.0}); }),
              "eigenvalue routine failed");
}
