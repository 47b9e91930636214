// The Gauss-Jordan inverse, LU, determinant, Cholesky and fraction kernels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "matrix/cholesky.h"
#include "matrix/fraction.h"
#include "matrix/gauss_jordan.h"
#include "matrix/lu.h"
#include "matrix/nr_array.h"
#include "tests/addin/range_builder.h"
#include "tests/matrix/decomp/matrix_checks.h"
#include "tests/matrix/lu_reference.h"

using namespace velquor;

namespace {

// Message the Gauss-Jordan inverse fails with; matrix_inv and matrix_c's inverse are expected to
// report the same text.
const char* const k_singular = "matrix singular in inverse matrix";

// Results are compared bit for bit. The exact inverse of {{1,2},{3,4}} is {{-2,1},{1.5,-0.5}}, and
// the expected values carry the rounding of the elimination's own order of operations. An empty
// matrix inverts to an empty one.
TEST(GaussJordan, Inverts) {
    EXPECT_EQ(gauss_jordan_inverse({{4}}), (row_matrix{{0.25}}));
    EXPECT_EQ(gauss_jordan_inverse({{0, 1}, {1, 0}}), (row_matrix{{0, 1}, {1, 0}}));
    EXPECT_EQ(gauss_jordan_inverse({{2, 0}, {0, 4}}), (row_matrix{{0.5, 0}, {0, 0.25}}));
    EXPECT_EQ(gauss_jordan_inverse({{1, 2}, {3, 4}}),
              (row_matrix{{-1.9999999999999996, 0.9999999999999998}, {1.4999999999999998, -0.49999999999999994}}));
    EXPECT_TRUE(gauss_jordan_inverse({}).empty());
    // Equal absolute values: the upper row is the pivot, the result the same either way.
    EXPECT_EQ(gauss_jordan_inverse({{2, 1}, {-2, 1}}), (row_matrix{{0.25, -0.25}, {0.5, 0.5}}));
}

// A lone pivot of 1e-16 is refused although it is not singular, and so is the identity scaled by
// 1e-17. The pivot test is therefore against an absolute bound, not one scaled to the matrix. A
// NaN pivot fails the same way.
TEST(GaussJordan, SingularIsAbsolute) {
    EXPECT_EQ(failure_of([] { gauss_jordan_inverse({{1e-16}}); }), k_singular);
    EXPECT_EQ(failure_of([] { gauss_jordan_inverse({{0}}); }), k_singular);
    EXPECT_EQ(failure_of([] { gauss_jordan_inverse({{1e-17, 0}, {0, 1e-17}}); }), k_singular);
    EXPECT_EQ(failure_of([] { gauss_jordan_inverse({{0, 0}, {0, 0}}); }), k_singular);
    EXPECT_EQ(failure_of([] { gauss_jordan_inverse({{1, 2}, {1, 2}}); }), k_singular);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(failure_of([&] { gauss_jordan_inverse({{nan}}); }), k_singular);
}

// The row scales are 1/2 and 1/4, so column 0 scores 1*0.5 = 0.5 against 3*0.25 = 0.75 and row 1
// pivots. indx is zero-based and d flips to -1. The swapped rows hold L's multiplier 1/3 below U's
// 3 and 4, and U's last entry is 2 - 4/3.
TEST(Lu, CroutWithImplicitPivoting) {
    row_matrix a{{1, 2}, {3, 4}};
    std::vector<int> indx;
    double d = 0;
    EXPECT_EQ(lu_decompose(a, indx, d), "");
    EXPECT_EQ(indx, (std::vector<int>{1, 1}));
    EXPECT_EQ(d, -1.0);
    EXPECT_EQ(a[0][0], 3);
    EXPECT_EQ(a[0][1], 4);
    EXPECT_EQ(a[1][0], 0.3333333333333333);
    EXPECT_EQ(a[1][1], 0.6666666666666667);

    // The scales 1/2, 1/6 and 1/7 give column 0 scores of 1, 0.67 and 0.29, so no exchange. Column
    // 1 then has -8 (scaled 1.33) against 8 (scaled 1.14), again no exchange. The determinant is 2
    // * -8 * 1 = -16.
    row_matrix b{{2, 1, 1}, {4, -6, 0}, {-2, 7, 2}};
    EXPECT_EQ(lu_decompose(b, indx, d), "");
    EXPECT_EQ(indx, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(d, 1.0);
    EXPECT_EQ(b, (row_matrix{{2, 1, 1}, {2, -8, -2}, {-1, -1, 1}}));
    EXPECT_EQ(determinant({{2, 1, 1}, {4, -6, 0}, {-2, 7, 2}}), -16);
}

// A zero row stops the scaling pass before any elimination, so z is left as given and d already
// holds 1.
TEST(Lu, SingularCases) {
    row_matrix z{{0, 0}, {1, 2}};
    std::vector<int> indx;
    double d = 0;
    EXPECT_EQ(lu_decompose(z, indx, d), "Singular matrix in routine ludcmp");
    EXPECT_EQ(z, (row_matrix{{0, 0}, {1, 2}}));
    EXPECT_EQ(d, 1.0);
    // Rank deficiency is not reported. The rows tie at 0.5 after scaling and the lower one pivots.
    // The second pivot then cancels to exactly 0 and is replaced by 1e-20.
    row_matrix s{{1, 2}, {2, 4}};
    EXPECT_EQ(lu_decompose(s, indx, d), "");
    EXPECT_EQ(indx, (std::vector<int>{1, 1}));
    EXPECT_EQ(s[1][1], 1e-20);
}

// nr_matrix and nr_ivector index from 1 here, so ludcmp on raw pointers reports the pivots of the
// first Lu case as 2 and 2.
TEST(Lu, RawArrays) {
    nr_matrix a(1, 2, 1, 2);
    nr_ivector indx(1, 2);
    a[1][1] = 1;
    a[1][2] = 2;
    a[2][1] = 3;
    a[2][2] = 4;
    double d = 0;
    EXPECT_EQ(ludcmp(a.get(), 2, indx.get(), &d), "");
    EXPECT_EQ(indx[1], 2);
    EXPECT_EQ(indx[2], 2);
    EXPECT_EQ(d, -1);
}

// Inputs for comparing ludcmp with its former column-walking form: random orders that leave every
// remainder of the kernel's four-row blocks above and below the diagonal, n = 1, a zero row, rank
// deficient ones, exactly zero pivots, ties in the pivot choice, rows scaled over 300 decades, and
// a NaN and an infinity.
std::vector<row_matrix> lu_comparison_inputs() {
    std::vector<row_matrix> inputs{{{5.0}}, {{-0.0}}, {{0, 0}, {1, 2}}, {{1, 2}, {2, 4}}, {{0, 1}, {1, 0}}};
    for (std::size_t n : {2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 13u, 50u, 131u}) inputs.push_back(test_matrix(n, n, n));
    // A column times a row has rank one, and the 12x3 by 3x12 product has rank three. Later pivots
    // therefore come from cancellation rather than from zeros written in the input.
    inputs.push_back(product(test_matrix(9, 1, 40), test_matrix(1, 9, 41)));
    inputs.push_back(product(test_matrix(12, 3, 42), test_matrix(3, 12, 43)));
    // Small integers with repeated and negated rows: exact cancellations to zero pivots, and
    // equal scaled magnitudes, where the lowest of the tied rows is the pivot.
    row_matrix integers = test_matrix(11, 11, 44);
    for (auto& row : integers)
        for (double& x : row) x = std::floor(3.5 * x);
    // Row 7 copies row 2 and row 9 negates row 4, so each pair shares its scale and ties in the
    // pivot score.
    integers[7] = integers[2];
    for (std::size_t j = 0; j < 11; ++j) integers[9][j] = -integers[4][j];
    inputs.push_back(integers);
    // A circulant: every row a rotation of the first, so every row has the same scale.
    row_matrix circulant(8, std::vector<double>(8));
    for (std::size_t i = 0; i < 8; ++i)
        for (std::size_t j = 0; j < 8; ++j) circulant[i][j] = static_cast<double>((i + j) % 8) - 3.0;
    inputs.push_back(circulant);
    // All three rows have scale 1 and score 1 in column 0, a three-way tie.
    inputs.push_back({{1, 1, 1}, {-1, 1, 1}, {1, -1, 1}});
    row_matrix decades = test_matrix(10, 10, 45);
    for (std::size_t i = 0; i < 10; ++i)
        for (double& x : decades[i]) x *= std::pow(10.0, 30.0 * i - 150.0);
    inputs.push_back(decades);
    row_matrix odd = test_matrix(6, 6, 46);
    // The NaN and the infinity sit off the diagonal.
    odd[2][3] = std::numeric_limits<double>::quiet_NaN();
    odd[4][1] = std::numeric_limits<double>::infinity();
    inputs.push_back(odd);
    return inputs;
}

// Both copies start from the same entries. Pivot rows are compared only on success, since a
// failing call can stop before writing them. Entries are compared with memcmp so that NaN, which
// never equals itself, and the sign of zero are checked too.
TEST(Lu, ColumnCopyGivesTheColumnWalkSameBits) {
    for (const row_matrix& input : lu_comparison_inputs()) {
        const int n = static_cast<int>(input.size());
        nr_matrix a(1, n, 1, n), b(1, n, 1, n);
        nr_ivector ia(1, n), ib(1, n);
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j) a[i][j] = b[i][j] = input[i - 1][j - 1];
        double da = 0.0, db = 0.0;
        const std::string message = ludcmp(a.get(), n, ia.get(), &da);
        ASSERT_EQ(message, column_walking_ludcmp(b.get(), n, ib.get(), &db)) << "n = " << n;
        // d is compared whatever the message.
        EXPECT_EQ(da, db) << "n = " << n;
        for (int i = 1; i <= n; ++i) {
            if (message.empty()) {
                EXPECT_EQ(ia[i], ib[i]) << "n = " << n << ", step " << i;
            }
            for (int j = 1; j <= n; ++j)
                EXPECT_EQ(std::memcmp(&a[i][j], &b[i][j], sizeof(double)), 0)
                    << "n = " << n << " (" << i << ", " << j << "): " << a[i][j] << " against " << b[i][j];
        }
    }
}

// The 3x3 with 1e-7 on its diagonal has a true determinant of 1e-21 but is expected as exactly 0,
// while the 2x2 with the same diagonal gives about 1e-14. An empty matrix gives 1, the empty
// product. The argument is const and stays unchanged.
TEST(Determinant, Values) {
    EXPECT_EQ(determinant({{1, 2}, {3, 4}}), -2.0);
    EXPECT_EQ(determinant({{1, 2}, {2, 4}}), 0);
    EXPECT_EQ(determinant({{0, 0}, {1, 2}}), 0);
    EXPECT_EQ(determinant({{1e-7, 0, 0}, {0, 1e-7, 0}, {0, 0, 1e-7}}), 0);
    EXPECT_NEAR(determinant({{1e-7, 0}, {0, 1e-7}}), 1e-14, 1e-28);
    EXPECT_EQ(determinant({{5}}), 5);
    EXPECT_EQ(determinant({{0}}), 0);
    EXPECT_EQ(determinant({}), 1);
    const row_matrix a{{1, 2}, {3, 4}};
    determinant(a);
    EXPECT_EQ(a, (row_matrix{{1, 2}, {3, 4}}));
}

// Messages of cholesky_decompose; matrix_chol is expected to pass them through unchanged.
const char* const k_not_symmetric = "Cholesky decomposition failed: input matrix is not symmetric";
const char* const k_not_psd = "Cholesky decomposition failed: input matrix is not positive semi-definite";

// For {{4,2},{2,3}}: L00 = 2, L10 = 2/2 = 1 and L11 = sqrt(3 - 1). A semi-definite input gives a
// zero column. Diagonal remainders of 1e-14 and -1e-15 are taken as 0 rather than refused.
TEST(Cholesky, Factors) {
    EXPECT_EQ(cholesky_decompose({{4, 2}, {2, 3}}), (row_matrix{{2, 0}, {1, std::sqrt(2.0)}}));
    EXPECT_EQ(cholesky_decompose({{1, 1}, {1, 1}}), (row_matrix{{1, 0}, {1, 0}}));
    EXPECT_EQ(cholesky_decompose({{0, 0}, {0, 1}}), (row_matrix{{0, 0}, {0, 1}}));
    EXPECT_EQ(cholesky_decompose({{9}}), (row_matrix{{3}}));
    EXPECT_EQ(cholesky_decompose({{1e-14}}), (row_matrix{{0}}));
    EXPECT_EQ(cholesky_decompose({{-1e-15, 0}, {0, 4}}), (row_matrix{{0, 0}, {0, 2}}));
    // The two off-diagonal entries differ by one unit in the last place and are accepted; the
    // factor takes its value from the upper entry.
    EXPECT_EQ(cholesky_decompose({{1, 0.1 + 0.2}, {0.3, 1}})[1][0], 0.1 + 0.2);
}

// -1e-13 on the diagonal is refused, where -1e-15 passed. An asymmetry of 1e-15 is refused, where
// one unit in the last place passed. NaN off the diagonal fails the symmetry test, as NaN compares
// unequal to itself.
TEST(Cholesky, Failures) {
    EXPECT_EQ(failure_of([] { cholesky_decompose({{0, 1}, {1, 1}}); }), k_not_psd);
    EXPECT_EQ(failure_of([] { cholesky_decompose({{1, 2}, {2, 1}}); }), k_not_psd);
    EXPECT_EQ(failure_of([] { cholesky_decompose({{-1e-13}}); }), k_not_psd);
    EXPECT_EQ(failure_of([] { cholesky_decompose({{1, 2}, {3, 4}}); }), k_not_symmetric);
    EXPECT_EQ(failure_of([] { cholesky_decompose({{1, 0.3}, {0.3 + 1e-15, 1}}); }), k_not_symmetric);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(failure_of([&] { cholesky_decompose({{1, nan}, {nan, 1}}); }), k_not_symmetric);
}

// The diagonal of L goes to p and the strict lower triangle of a takes L (2/2 = 1); a's diagonal
// and upper triangle keep the input.
TEST(Cholesky, CoreKeepsUpperTriangle) {
    nr_matrix a(1, 2, 1, 2);
    nr_dvector p(1, 2);
    a[1][1] = 4;
    a[1][2] = 2;
    a[2][1] = 2;
    a[2][2] = 3;
    cholesky_core(a.get(), 2, p.get());
    EXPECT_EQ(p[1], 2);
    EXPECT_EQ(p[2], std::sqrt(2.0));
    EXPECT_EQ(a[2][1], 1);
    EXPECT_EQ(a[1][2], 2);
    EXPECT_EQ(a[2][2], 3);
}

// Holds one call's results; fraction starts numerator and denominator at -1 so that NotFound can
// see nothing was written.
struct fraction_parts {
    bool found;
    int numerator, denominator;
    bool negative;
};
// decimal_to_fraction takes the denominator before the numerator.
fraction_parts fraction(double x) {
    fraction_parts f{false, -1, -1, false};
    f.found = decimal_to_fraction(x, f.denominator, f.numerator, f.negative);
    return f;
}
void expect_fraction(double x, int numerator, int denominator, bool negative = false) {
    fraction_parts f = fraction(x);
    EXPECT_TRUE(f.found) << x;
    EXPECT_EQ(f.numerator, numerator) << x;
    EXPECT_EQ(f.denominator, denominator) << x;
    EXPECT_EQ(f.negative, negative) << x;
}

// Fractions are not reduced. 2.9999999999999996 truncates to whole part 2, and its remainder times
// 2 lies within the tolerance of 2, so the answer is 6/2. The whole part is folded into the
// numerator: 2.5 gives 2*2 + 1 = 5 over 2.
TEST(DecimalToFraction, Found) {
    expect_fraction(0.5, 1, 2);
    expect_fraction(-0.75, 3, 4, true);
    expect_fraction(1.0 / 3.0, 1, 3);
    expect_fraction(0.1, 1, 10);
    expect_fraction(2.5, 5, 2);
    expect_fraction(7.0 / 3.0, 7, 3);
    expect_fraction(3.14159, 314159, 100000);
    expect_fraction(0.1 + 0.2, 3, 10);
    expect_fraction(1e-6, 1, 1000000);
    expect_fraction(2.9999999999999996, 6, 2);
}

// The documented steps with the library's floor and ceil, to compare with the kernel.
bool reference_fraction(double x, int& denominator, int& numerator, bool& negative) {
    negative = x < 0;
    const double a = std::fabs(x);
    const int ip = static_cast<int>(a);
    const double f = a - ip, eps = 2.220446049250313e-16;
    // The sign is set before this return, so a negative whole number gives false with negative
    // true.
    if (-eps <= f && f <= eps) return false;
    // Each denominator from 2 upward widens the tolerance by 100 eps, starting at 200 eps (about
    // 4.4e-14) for d = 2. The loop ends once c passes 1e8, which happens after d = 1000000.
    int c = 200;
    for (int d = 2;; ++d) {
        const double p = d * f;
        // Rounds p to the nearest integer, with halves going away from zero.
        const int q = static_cast<int>(p >= 0 ? std::floor(p + 0.5) : std::ceil(p - 0.5));
        const double r = p - q;
        const double tol = std::abs(c) > 1 ? std::abs(c) * eps : eps;
        if (-tol <= r && r <= tol) {
            denominator = d;
            numerator = ip * d + q;
            return true;
        }
        c = c + 100;
        if (c > 100000000) return false;
    }
}

// A linear congruential step on unsigned state, wrapping modulo 2^32, gives denominators 2 to 5001
// and numerators -100000 to 99999. The first 2000 trials are plain quotients. The last 40
// alternate a two-step nextafter nudge with a relative nudge of 1e-13.
TEST(DecimalToFraction, AsTheDocumentedSteps) {
    unsigned state = 12345;
    // Nudged values mostly find no fraction and try every denominator: keep them few.
    for (int trial = 0; trial < 2040; ++trial) {
        state = state * 1103515245u + 12345u;
        const int den = 2 + static_cast<int>(state % 5000);
        state = state * 1103515245u + 12345u;
        const int num = static_cast<int>(state % 200000) - 100000;
        // Exact quotients, and quotients nudged by a few units in the last place.
        double x = static_cast<double>(num) / den;
        if (trial >= 2000 && trial % 2 == 0) x = std::nextafter(std::nextafter(x, 1e9), 1e9);
        if (trial >= 2000 && trial % 2 == 1) x = x + x * 1e-13;
        int d1 = -1, n1 = -1, d2 = -1, n2 = -1;
        bool s1 = false, s2 = false;
        const bool f1 = decimal_to_fraction(x, d1, n1, s1);
        const bool f2 = reference_fraction(x, d2, n2, s2);
        // ASSERT ends the test at the first disagreement in found, before parts that may be
        // unwritten are compared.
        ASSERT_EQ(f1, f2) << x;
        EXPECT_EQ(s1, s2) << x;
        EXPECT_EQ(d1, d2) << x;
        EXPECT_EQ(n1, n2) << x;
    }
}

// 0.333333333333 misses 1/3 because at d = 3 its remainder is about -1e-12, far outside the 300
// eps tolerance. 1e-9 would need a denominator beyond 1000000.
TEST(DecimalToFraction, NotFound) {
    for (double x : {5.0, -0.0, 3.141592653589793, 0.333333333333, 1e-9, 123456.789}) {
        fraction_parts f = fraction(x);
        EXPECT_FALSE(f.found) << x;
        EXPECT_EQ(f.numerator, -1) << x;
        EXPECT_FALSE(f.negative) << x;
    }
    fraction_parts n = fraction(-5.0);
    EXPECT_FALSE(n.found);
    EXPECT_TRUE(n.negative);
    // Outside the 32-bit range, and not a number.
    EXPECT_FALSE(fraction(3e9 + 0.5).found);
    // The whole part 2147483000 fits an int, but the improper numerator 2*2147483000 + 1 would
    // not.
    EXPECT_FALSE(fraction(2147483000.5).found);
    EXPECT_FALSE(fraction(std::numeric_limits<double>::quiet_NaN()).found);
    EXPECT_FALSE(fraction(std::numeric_limits<double>::infinity()).found);
}

}  // namespace
