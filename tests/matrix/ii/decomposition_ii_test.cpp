// QR, complex QR, complex pseudo-inverse, complex eigenpairs and Schur forms, checked by
// reconstruction and against hand-derived small cases.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "matrix/complex_eigen.h"
#include "matrix/complex_qr.h"
#include "matrix/qr.h"
#include "matrix/schur.h"
#include "tests/matrix/ii/complex_checks.h"
#include "tests/matrix/ii/qr_reference.h"

using namespace velquor;

namespace {
using cd = std::complex<double>;

// Joins a real and an imaginary part of equal shape into one complex matrix.
complex_row_matrix pair(const row_matrix& re, const row_matrix& im) { return to_complex_matrix(re, im); }

// An n x rank matrix times a rank x n matrix has rank at most rank, giving square rank-deficient
// inputs.
row_matrix outer_rank(std::size_t n, std::size_t rank, std::uint64_t seed) {
    return product(test_matrix(n, rank, seed), test_matrix(rank, n, seed + 1));
}

// Takes a by value, so the caller's matrix stays as it was while the listed columns are zeroed.
row_matrix with_zero_columns(row_matrix a, std::initializer_list<std::size_t> columns) {
    for (auto& row : a)
        for (std::size_t j : columns) row[j] = 0.0;
    return a;
}

// Multiplies every entry by factor on a copy. With 0.0 it gives a zero imaginary part, and with
// 1.7e308 entries near the overflow limit.
row_matrix scaled(row_matrix a, double factor) {
    for (auto& row : a)
        for (double& x : row) x *= factor;
    return a;
}

// Square inputs for comparing Q's accumulation with the dense products: random ones of many
// orders, rank-deficient ones, zero columns (no reflection), strictly upper triangular (no
// reflection at all), columns scaled over 400 decades, small integers, and entries near the
// largest double, where the reduction overflows and Q becomes NaN.
std::vector<row_matrix> qr_comparison_inputs() {
    // Zeroing j <= i clears the diagonal as well as the lower triangle.
    row_matrix strictly_upper = test_matrix(6, 6, 31);
    for (std::size_t i = 0; i < 6; ++i)
        for (std::size_t j = 0; j <= i; ++j) strictly_upper[i][j] = 0.0;
    row_matrix decades = test_matrix(10, 10, 32);
    // Column j is scaled by 10^(40 j - 200), from 1e-200 in column 0 to 1e160 in column 9.
    for (auto& row : decades)
        for (std::size_t j = 0; j < 10; ++j) row[j] *= std::pow(10.0, 40.0 * j - 200.0);
    row_matrix integers = test_matrix(60, 60, 33);
    // floor(3.5 x) turns each entry into a small integer, so many sums come out exact and ties are
    // possible.
    for (auto& row : integers)
        for (double& x : row) x = std::floor(3.5 * x);
    row_matrix repeated = test_matrix(7, 7, 34);
    // Column 4 copies column 1 and column 6 is -2 times it, so the rank falls by two.
    for (auto& row : repeated) row[4] = row[1], row[6] = -2.0 * row[1];
    // The list holds 20 inputs; the count is asserted where Q is compared with the dense products.
    return {{{5.0}},
            test_matrix(2, 2, 1),
            row_matrix(3, std::vector<double>(3, 0.0)),
            identity_of(4),
            test_matrix(5, 5, 2),
            test_matrix(8, 8, 3),
            test_matrix(17, 17, 4),
            test_matrix(40, 40, 5),
            test_matrix(100, 100, 6),
            outer_rank(6, 1, 7),
            outer_rank(12, 3, 8),
            repeated,
            with_zero_columns(test_matrix(6, 6, 9), {0}),
            with_zero_columns(test_matrix(9, 9, 10), {3, 4}),
            with_zero_columns(test_matrix(5, 5, 11), {4}),
            with_zero_columns(outer_rank(8, 2, 12), {0, 5}),
            strictly_upper,
            decades,
            integers,
            scaled(test_matrix(6, 6, 13), 1.7e308)};
}

// Within tol of each other, NaN exactly where the reference has NaN.
::testing::AssertionResult same_values(const row_matrix& got, const row_matrix& want, double tol) {
    // A shape mismatch is reported before any entry is read, so the loops never index past a
    // shorter row.
    if (got.size() != want.size()) return ::testing::AssertionFailure() << "row counts differ";
    for (std::size_t i = 0; i < want.size(); ++i) {
        if (got[i].size() != want[i].size()) return ::testing::AssertionFailure() << "row " << i << " length differs";
        for (std::size_t j = 0; j < want[i].size(); ++j) {
            const double g = got[i][j], w = want[i][j];
            // The exact g == w test comes first so equal infinities match: their difference is NaN
            // and would fail the tolerance. A NaN reference accepts only a NaN.
            const bool same = std::isnan(w) ? std::isnan(g) : g == w || std::fabs(g - w) <= tol;
            if (!same)
                return ::testing::AssertionFailure() << "(" << i << ", " << j << "): " << g << " against " << w;
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

// Seeding with 40 + n gives each order its own matrix. R is checked for exact zeros below the
// diagonal, not just small ones.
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
    struct test_case {
        row_matrix A, Q, R;
    };
    // [[1, 2], [3, 4]]: R11 = -sqrt(10), R12 = -14 / sqrt(10); det Q = -1 (one reflection) so
    // R22 = det A / (det Q R11) = -2 / sqrt(10).
    const double s10 = std::sqrt(10.0);
    const std::vector<test_case> cases = {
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

// Compared with the product of dense reflection matrices within 1e-13 absolute. For the input near
// the largest double both sides must give NaN in the same places.
TEST(Qr, RankOneUpdatesGiveTheDenseProductsQ) {
    const std::vector<row_matrix> inputs = qr_comparison_inputs();
    ASSERT_EQ(inputs.size(), 20u);
    for (std::size_t c = 0; c < inputs.size(); ++c) {
        row_matrix Q, R;
        qr_decompose(inputs[c], Q, R);
        EXPECT_TRUE(same_values(Q, dense_reflection_qr(inputs[c]), 1e-13)) << "input " << c;
    }
}

namespace {
// Compares bit patterns through memcmp, so +0 and -0 differ and a NaN matches only an identical
// NaN payload.
bool same_bits(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }
bool same_bits(std::complex<double> x, std::complex<double> y) {
    return same_bits(x.real(), y.real()) && same_bits(x.imag(), y.imag());
}
}  // namespace

// Both cores work in place on 1-based n x n arrays filled with the same values. The reduced matrix
// and d must agree bit for bit at every index, and c at indices 1 through n - 1.
TEST(Qr, RowByRowSumsGiveTheColumnWalksBits) {
    for (const row_matrix& input : qr_comparison_inputs()) {
        const int n = static_cast<int>(input.size());
        // Indices run from 1 to n, matching the i - 1 and j - 1 shifts used when copying the
        // input.
        nr_matrix a(1, n, 1, n), b(1, n, 1, n);
        nr_dvector ca(1, n), cb(1, n), da(1, n), db(1, n);
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j) a[i][j] = b[i][j] = input[i - 1][j - 1];
        qr_core(a.get(), n, ca.get(), da.get());
        column_walking_qr_core(b.get(), n, cb.get(), db.get());
        for (int i = 1; i <= n; ++i) {
            EXPECT_TRUE(same_bits(da[i], db[i])) << "n = " << n << ", d " << i;
            if (i < n) {
                EXPECT_TRUE(same_bits(ca[i], cb[i])) << "n = " << n << ", c " << i;
            }
            for (int j = 1; j <= n; ++j) EXPECT_TRUE(same_bits(a[i][j], b[i][j])) << "n = " << n << " (" << i << ", " << j << ")";
        }
    }
}

// Even-numbered inputs take -0.5 times the real part as the imaginary part, and odd ones the real
// part with its rows reversed.
TEST(ComplexQr, RowByRowSumsGiveTheColumnWalksBits) {
    const std::vector<row_matrix> inputs = qr_comparison_inputs();
    for (std::size_t c = 0; c < inputs.size(); ++c) {
        const row_matrix& re = inputs[c];
        const row_matrix im = c % 2 == 0 ? scaled(re, -0.5) : row_matrix(re.rbegin(), re.rend());
        complex_row_matrix a = pair(re, im), b = a;
        std::vector<double> ca, cb;
        std::vector<cd> da, db;
        complex_qr_core(a, ca, da);
        column_walking_complex_qr_core(b, cb, db);
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_TRUE(same_bits(ca[i], cb[i]) && same_bits(da[i], db[i])) << "input " << c << ", " << i;
            for (std::size_t j = 0; j < a.size(); ++j)
                EXPECT_TRUE(same_bits(a[i][j], b[i][j])) << "input " << c << " (" << i << ", " << j << ")";
        }
    }
}

// The choice cycles on c % 3: zero, -0.5 times re, or re's rows reversed.
TEST(ComplexQr, RankOneUpdatesGiveTheDenseProductsQ) {
    // Each real input with, in turn, a zero imaginary part, a multiple of itself and its rows
    // reversed: the last two keep its rank and its zero columns.
    const std::vector<row_matrix> inputs = qr_comparison_inputs();
    for (std::size_t c = 0; c < inputs.size(); ++c) {
        const row_matrix& re = inputs[c];
        row_matrix im = c % 3 == 0 ? scaled(re, 0.0) : c % 3 == 1 ? scaled(re, -0.5) : row_matrix(re.rbegin(), re.rend());
        row_matrix Qr, Qi, Rr, Ri, Qr0, Qi0;
        complex_qr(re, im, Qr, Qi, Rr, Ri);
        dense_reflection_complex_qr(re, im, Qr0, Qi0);
        EXPECT_TRUE(same_values(Qr, Qr0, 1e-13)) << "input " << c;
        EXPECT_TRUE(same_values(Qi, Qi0, 1e-13)) << "input " << c;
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

// Q = diag(-1, 1) times R = diag(-i, 1) gives back diag(i, 1).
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

// complex_pseudo_inverse returns the real and imaginary parts separately. A 1 x 2 zero matrix
// gives a 2 x 1 zero result.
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

// complex_eigen returns 0 on success. vectors[k] is an n x 2 list of (real, imaginary) pairs for
// the k-th eigenvalue re[k] + i im[k].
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
        // Finds the entry whose real or imaginary part is largest in magnitude. The test requires
        // that entry's real part to be exactly 1, which fixes how each vector is scaled.
        double largest = 0.0, real_at_largest = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            v[i][0] = {vectors[k][i][0], vectors[k][i][1]};
            for (double part : vectors[k][i])
                if (std::fabs(part) > largest) largest = std::fabs(part), real_at_largest = vectors[k][i][0];
        }
        complex_row_matrix lv = v;
        for (auto& row : lv) row[0] *= cd(re[k], im[k]);
        // The residual A v - lambda v is checked within 1e-12 for each eigenpair.
        EXPECT_LT(cmax_difference(cproduct(A, v), lv), 1e-12) << k;
        EXPECT_EQ(real_at_largest, 1.0) << k;
    }
}

// A real input comes back with each eigenvalue listed once, and im[0] + im[1] = 0 requires the
// pair i, -i.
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

// Vectors are lists of (real, imaginary) rows. The last case matches with factor 2i: 3 becomes 6i,
// and (1 + i) 2i = -2 + 2i. Nonzero entries in different places, or different lengths, do not
// match.
TEST(ComplexEigen, VectorsMatchUpToAComplexFactor) {
    EXPECT_TRUE(complex_vectors_match({{1.0, 0.0}, {0.0, 0.0}}, {{0.0, 1.0}, {0.0, 0.0}}));
    EXPECT_FALSE(complex_vectors_match({{1.0, 0.0}, {0.0, 0.0}}, {{0.0, 0.0}, {1.0, 0.0}}));
    EXPECT_FALSE(complex_vectors_match({{1.0, 0.0}}, {{1.0, 0.0}, {0.0, 0.0}}));
    EXPECT_TRUE(complex_vectors_match({{3.0, 0.0}, {1.0, 1.0}}, {{0.0, 6.0}, {-2.0, 2.0}}));
}

// complex_schur_decompose returns 0 on success with A = Q R Q^H and R upper triangular.
// schur_decompose takes a real A and is checked against A with a zero imaginary part.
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

// The rotation's eigenvalues i and -i appear on R's diagonal in that order.
TEST(Schur, RotationHasIAndMinusIOnTheDiagonal) {
    row_matrix Qr, Qi, Rr, Ri;
    ASSERT_EQ(schur_decompose({{0.0, -1.0}, {1.0, 0.0}}, Qr, Qi, Rr, Ri), 0);
    EXPECT_NEAR(Rr[0][0], 0.0, 1e-15);
    EXPECT_NEAR(Ri[0][0], 1.0, 1e-15);
    EXPECT_NEAR(Rr[1][1], 0.0, 1e-15);
    EXPECT_NEAR(Ri[1][1], -1.0, 1e-15);
}

// Each failure returns a nonzero status, and Qr keeps its 7.0 sentinel through all three. The real
// zero 2 x 2 input fails, while the real zero 1 x 1 input and the real defective input succeed.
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
