// QR, complex QR, complex pseudo-inverse, complex eigenpairs and Schur forms, checked by
// reconstruction and against hand-derived small cases.
#include <gtest/gtest.h>

#include <cmath>

#include "matrix/complex_eigen.h"
#include "matrix/complex_qr.h"
#include "matrix/qr.h"
#include "matrix/schur.h"
#include "tests/matrix/ii/complex_checks.h"

namespace {
using cd = std::complex<double>;

complex_row_matrix pair(const row_matrix& re, const row_matrix& im) { return to_complex_matrix(re, im); }
}  // namespace

TEST(Qr, ReconstructsAndIsOrthogonalWithUpperTriangularR) {
    for (std::size_t n : {1u, 2u, 5u, 9u}) {
        const row_matrix A = test_matrix(n, n, 40 + n);
        row_matrix Q, R;
        qr_decompose(A, Q, R);
        EXPECT_LT(max_difference(product(Q, R), A), 1e-14) << n;
        EXPECT_LT(max_difference(product(transpose_of(Q), Q), identity_of(n)), 1e-14) << n;
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < i; ++j) EXPECT_EQ(R[i][j], 0.0);
    }
}

TEST(Qr, DiagonalPointsAgainstThePivot) {
    struct Case {
        row_matrix A, Q, R;
    };
    // [[1, 2], [3, 4]]: R11 = -sqrt(10), R12 = -14 / sqrt(10); det Q = -1 (one reflection) so
    // R22 = det A / (det Q R11) = -2 / sqrt(10).
    const double s10 = std::sqrt(10.0);
    const std::vector<Case> cases = {
        {{{5.0}}, {{1.0}}, {{5.0}}},
        {{{1.0, 0.0}, {0.0, 1.0}}, {{-1.0, 0.0}, {0.0, 1.0}}, {{-1.0, 0.0}, {0.0, 1.0}}},
        {{{0.0, 0.0}, {0.0, 0.0}}, {{1.0, 0.0}, {0.0, 1.0}}, {{0.0, 0.0}, {0.0, 0.0}}},
        {{{1.0, 2.0}, {3.0, 4.0}}, {{-1 / s10, -3 / s10}, {-3 / s10, 1 / s10}}, {{-s10, -14 / s10}, {0.0, -2 / s10}}},
        // The zero active part of the second column makes no reflection.
        {{{1.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, {0.0, 0.0, 1.0}},
         {{-1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}},
         {{-1.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, {0.0, 0.0, 1.0}}},
    };
    for (const auto& c : cases) {
        row_matrix Q, R;
        qr_decompose(c.A, Q, R);
        EXPECT_LT(max_difference(Q, c.Q), 1e-15);
        EXPECT_LT(max_difference(R, c.R), 1e-15);
    }
}

TEST(ComplexQr, ReconstructsWithUnitaryQ) {
    for (std::size_t n : {1u, 3u, 6u}) {
        const row_matrix Ar = test_matrix(n, n, 7 + n), Ai = test_matrix(n, n, 70 + n);
        row_matrix Qr, Qi, Rr, Ri;
        complex_qr(Ar, Ai, Qr, Qi, Rr, Ri);
        const complex_row_matrix Q = pair(Qr, Qi), R = pair(Rr, Ri);
        EXPECT_LT(cmax_difference(cproduct(Q, R), pair(Ar, Ai)), 1e-14) << n;
        EXPECT_LT(cmax_difference(cproduct(conjugate_transpose(Q), Q), cidentity(n)), 1e-14) << n;
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < i; ++j) EXPECT_EQ(R[i][j], cd(0.0));
    }
}

TEST(ComplexQr, DiagonalConventionOnSmallCases) {
    row_matrix Qr, Qi, Rr, Ri;
    // diag(i, 1): the first diagonal entry points against the pivot i.
    complex_qr({{0.0, 0.0}, {0.0, 1.0}}, {{1.0, 0.0}, {0.0, 0.0}}, Qr, Qi, Rr, Ri);
    EXPECT_LT(cmax_difference(pair(Qr, Qi), {{-1.0, 0.0}, {0.0, 1.0}}), 1e-15);
    EXPECT_LT(cmax_difference(pair(Rr, Ri), {{cd(0, -1), 0.0}, {0.0, 1.0}}), 1e-15);
    // [[1 + i, 2], [3, 4 - i]], to four decimals.
    complex_qr({{1.0, 2.0}, {3.0, 4.0}}, {{1.0, 0.0}, {0.0, -1.0}}, Qr, Qi, Rr, Ri);
    EXPECT_LT(cmax_difference(pair(Qr, Qi), {{-0.4264, cd(-0.6396, -0.6396)}, {cd(-0.6396, 0.6396), 0.4264}}), 1e-4);
    EXPECT_LT(cmax_difference(pair(Rr, Ri), {{cd(-2.3452, -2.3452), cd(-4.0508, -1.9188)}, {0.0, cd(0.4264, 0.8528)}}),
              1e-4);
}

TEST(ComplexPseudoInverse, InvertsAndSolvesLeastSquares) {
    row_matrix re, im;
    complex_pseudo_inverse({{1.0}}, {{1.0}}, re, im);  // 1 / (1 + i) = (1 - i) / 2
    EXPECT_NEAR(re[0][0], 0.5, 1e-15);
    EXPECT_NEAR(im[0][0], -0.5, 1e-15);
    complex_pseudo_inverse({{0.0, 0.0}}, {{0.0, 0.0}}, re, im);
    EXPECT_EQ(re.size(), 2u);
    EXPECT_EQ(max_difference(re, {{0.0}, {0.0}}), 0.0);
    // A 3 x 2 complex matrix of full column rank: Z+ Z = I.
    const row_matrix Xr = test_matrix(3, 2, 5), Xi = test_matrix(3, 2, 6);
    complex_pseudo_inverse(Xr, Xi, re, im);
    EXPECT_LT(cmax_difference(cproduct(pair(re, im), pair(Xr, Xi)), cidentity(2)), 1e-13);
}

TEST(ComplexEigen, EigenpairsSatisfyTheEquation) {
    const std::size_t n = 5;
    const row_matrix Ar = test_matrix(n, n, 11), Ai = test_matrix(n, n, 12);
    std::vector<double> re, im;
    std::vector<row_matrix> vectors;
    ASSERT_EQ(complex_eigen(Ar, Ai, re, im, vectors), 0);
    ASSERT_EQ(vectors.size(), n);
    const complex_row_matrix A = pair(Ar, Ai);
    for (std::size_t k = 0; k < n; ++k) {
        complex_row_matrix v(n, std::vector<cd>(1));
        double largest = 0.0, real_at_largest = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            v[i][0] = {vectors[k][i][0], vectors[k][i][1]};
            for (double part : vectors[k][i])
                if (std::fabs(part) > largest) largest = std::fabs(part), real_at_largest = vectors[k][i][0];
        }
        complex_row_matrix lv = v;
        for (auto& row : lv) row[0] *= cd(re[k], im[k]);
        EXPECT_LT(cmax_difference(cproduct(A, v), lv), 1e-12) << k;
        EXPECT_EQ(real_at_largest, 1.0) << k;
    }
}

TEST(ComplexEigen, RealMatricesListEachEigenvalueOnce) {
    std::vector<double> re, im;
    std::vector<row_matrix> vectors;
    // The rotation generator: i and -i, not each twice as in the embedding.
    ASSERT_EQ(complex_eigen({{0.0, -1.0}, {1.0, 0.0}}, {{0.0, 0.0}, {0.0, 0.0}}, re, im, vectors), 0);
    ASSERT_EQ(re.size(), 2u);
    EXPECT_NEAR(std::fabs(im[0]), 1.0, 1e-14);
    EXPECT_NEAR(im[0] + im[1], 0.0, 1e-14);
    // 1 x 1: one eigenpair, the vector (1).
    ASSERT_EQ(complex_eigen({{2.0}}, {{3.0}}, re, im, vectors), 0);
    ASSERT_EQ(vectors.size(), 1u);
    EXPECT_NEAR(re[0], 2.0, 1e-14);
    EXPECT_NEAR(im[0], 3.0, 1e-14);
    EXPECT_EQ(vectors[0][0][0], 1.0);
    // A defective eigenvalue keeps fewer than n eigenpairs.
    ASSERT_EQ(complex_eigen({{1.0, 1.0}, {0.0, 1.0}}, {{0.0, 0.0}, {0.0, 0.0}}, re, im, vectors), 0);
    EXPECT_EQ(vectors.size(), 1u);
    // The solver's failure on the all-zero embedding.
    EXPECT_EQ(complex_eigen({{0.0}}, {{0.0}}, re, im, vectors), 1);
    EXPECT_TRUE(vectors.empty());
}

TEST(ComplexEigen, VectorsMatchUpToAComplexFactor) {
    EXPECT_TRUE(complex_vectors_match({{1.0, 0.0}, {0.0, 0.0}}, {{0.0, 1.0}, {0.0, 0.0}}));
    EXPECT_FALSE(complex_vectors_match({{1.0, 0.0}, {0.0, 0.0}}, {{0.0, 0.0}, {1.0, 0.0}}));
    EXPECT_FALSE(complex_vectors_match({{1.0, 0.0}}, {{1.0, 0.0}, {0.0, 0.0}}));
    EXPECT_TRUE(complex_vectors_match({{3.0, 0.0}, {1.0, 1.0}}, {{0.0, 6.0}, {-2.0, 2.0}}));
}

TEST(Schur, ComplexAndRealInputsReconstruct) {
    const std::size_t n = 4;
    const row_matrix Ar = test_matrix(n, n, 21), Ai = test_matrix(n, n, 22);
    row_matrix Qr, Qi, Rr, Ri;
    ASSERT_EQ(complex_schur_decompose(Ar, Ai, Qr, Qi, Rr, Ri), 0);
    complex_row_matrix Q = pair(Qr, Qi), R = pair(Rr, Ri);
    EXPECT_LT(cmax_difference(cproduct(cproduct(Q, R), conjugate_transpose(Q)), pair(Ar, Ai)), 1e-12);
    EXPECT_LT(cmax_difference(cproduct(conjugate_transpose(Q), Q), cidentity(n)), 1e-13);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < i; ++j) EXPECT_EQ(R[i][j], cd(0.0));

    const row_matrix A = test_matrix(n, n, 23);
    ASSERT_EQ(schur_decompose(A, Qr, Qi, Rr, Ri), 0);
    Q = pair(Qr, Qi);
    R = pair(Rr, Ri);
    const row_matrix zeros(n, std::vector<double>(n, 0.0));
    EXPECT_LT(cmax_difference(cproduct(cproduct(Q, R), conjugate_transpose(Q)), pair(A, zeros)), 1e-12);
}

TEST(Schur, RotationHasIAndMinusIOnTheDiagonal) {
    row_matrix Qr, Qi, Rr, Ri;
    ASSERT_EQ(schur_decompose({{0.0, -1.0}, {1.0, 0.0}}, Qr, Qi, Rr, Ri), 0);
    EXPECT_NEAR(Rr[0][0], 0.0, 1e-15);
    EXPECT_NEAR(Ri[0][0], 1.0, 1e-15);
    EXPECT_NEAR(Rr[1][1], 0.0, 1e-15);
    EXPECT_NEAR(Ri[1][1], -1.0, 1e-15);
}

TEST(Schur, FailuresAreStatusesAndLeaveTheOutputs) {
    row_matrix Qr{{7.0}}, Qi, Rr, Ri;
    // A defective complex matrix has no basis of eigenvectors: a status, not a read past the list.
    EXPECT_NE(complex_schur_decompose({{1.0, 1.0}, {0.0, 1.0}}, {{0.0, 0.0}, {0.0, 0.0}}, Qr, Qi, Rr, Ri), 0);
    EXPECT_NE(schur_decompose({{0.0, 0.0}, {0.0, 0.0}}, Qr, Qi, Rr, Ri), 0);
    EXPECT_NE(complex_schur_decompose({{0.0}}, {{0.0}}, Qr, Qi, Rr, Ri), 0);
    EXPECT_EQ(Qr, (row_matrix{{7.0}}));
    // The real defective matrix gives a result, not a failure.
    EXPECT_EQ(schur_decompose({{1.0, 1.0}, {0.0, 1.0}}, Qr, Qi, Rr, Ri), 0);
    EXPECT_EQ(schur_decompose({{0.0}}, Qr, Qi, Rr, Ri), 0);
}
