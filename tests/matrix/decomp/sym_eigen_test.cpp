// Symmetric eigen-decomposition: pinned signs and orders, the (2, -1) tridiagonal matrix against
// its closed form, residuals and orthogonality, the symmetry tolerance and the failures.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "matrix/matrix_c.h"
#include "matrix/sym_eigen.h"
#include "tests/addin/range_builder.h"
#include "tests/matrix/decomp/matrix_checks.h"

using namespace velquor;

namespace {
// Holds one call's outputs: the eigenvalues in descending order, and the eigenvectors as the
// columns of vectors, which is why the residual checks compare A V with V diag(values).
struct eigen_pairs {
    std::vector<double> values;
    row_matrix vectors;
};
// Each call starts from empty outputs, so nothing left over from an earlier case can pass for a
// result.
eigen_pairs decompose(const row_matrix& a) {
    eigen_pairs r;
    symmetric_eigen(a, r.values, r.vectors);
    return r;
}
// acos(-1) gives pi to double precision for the closed-form eigenvalues below.
const double pi = std::acos(-1.0);
}  // namespace

// The vectors are compared within 1e-15, so every column's sign is pinned, not just its direction.
// In the diagonal case the inputs 1, 3, 2 come out as 3, 2, 1 with the columns e2, e3, e1.
TEST(SymmetricEigen, PinnedValuesOrdersAndSigns) {
    const double h = 1.0 / std::sqrt(2.0);
    struct test_case {
        row_matrix a;
        std::vector<double> values;
        row_matrix vectors;
    };
    const test_case cases[] = {
        {{{5.0}}, {5.0}, {{1.0}}},
        {{{2.0, 1.0}, {1.0, 2.0}}, {3.0, 1.0}, {{h, h}, {h, -h}}},
        // Diagonal: descending values with their unit vectors; equal values keep their row order.
        {{{1.0, 0.0, 0.0}, {0.0, 3.0, 0.0}, {0.0, 0.0, 2.0}}, {3.0, 2.0, 1.0},
         {{0.0, 0.0, 1.0}, {1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}}},
        {identity_of(3), {1.0, 1.0, 1.0}, identity_of(3)},
    };
    // Checks that the value count matches before indexing, so a short result stops the case
    // instead of reading past the vector.
    for (const test_case& c : cases) {
        const eigen_pairs r = decompose(c.a);
        ASSERT_EQ(r.values.size(), c.values.size());
        for (std::size_t k = 0; k < c.values.size(); ++k) EXPECT_NEAR(r.values[k], c.values[k], 1e-15);
        EXPECT_LT(max_difference(r.vectors, c.vectors), 1e-15);
    }
}

// The 2 on the diagonal and -1 beside it give known eigenvalues. For n = 2: j = 0 takes k = 2,
// giving 2 - 2 cos(2 pi / 3) = 3, and j = 1 gives 2 - 2 cos(pi / 3) = 1.
TEST(SymmetricEigen, SecondDifferenceMatrixAgainstItsClosedForm) {
    for (int n : {2, 10, 60}) {
        row_matrix a(n, std::vector<double>(n, 0.0));
        for (int i = 0; i < n; ++i) {
            a[i][i] = 2.0;
            if (i > 0) a[i][i - 1] = a[i - 1][i] = -1.0;
        }
        const eigen_pairs r = decompose(a);
        // Descending: k = n, n - 1, ..., 1 in 2 - 2 cos(k pi / (n + 1)).
        for (int j = 0; j < n; ++j) EXPECT_NEAR(r.values[j], 2.0 - 2.0 * std::cos((n - j) * pi / (n + 1)), 1e-13);
        // A V = V diag(values) holds column by column only if each column of V is the eigenvector
        // of the value at the same index.
        EXPECT_LT(max_difference(product(a, r.vectors), product(r.vectors, diagonal_of(r.values))), 1e-13);
        EXPECT_LT(max_difference(product(transpose_of(r.vectors), r.vectors), identity_of(n)), 1e-13);
    }
}

TEST(SymmetricEigen, ResidualsOfDenseMatrices) {
    for (int n : {3, 17, 80}) {
        // Seeding with 40 + n gives each size its own matrix.
        const row_matrix a = symmetric_test_matrix(n, 40 + n);
        const eigen_pairs r = decompose(a);
        for (int k = 0; k + 1 < n; ++k) EXPECT_GE(r.values[k], r.values[k + 1]);
        EXPECT_LT(max_difference(product(a, r.vectors), product(r.vectors, diagonal_of(r.values))), 1e-12);
        EXPECT_LT(max_difference(product(transpose_of(r.vectors), r.vectors), identity_of(n)), 1e-13);
    }
}

TEST(SymmetricEigen, SymmetryToleranceIsAbsolute) {
    // 1e-16 apart is accepted and only the lower triangle counts; 3e-16 apart is refused.
    const eigen_pairs r = decompose({{1.0, 1e-16}, {0.0, 2.0}});
    EXPECT_EQ(r.values, (std::vector<double>{2.0, 1.0}));
    // The 9.0 sentinels show that a refused matrix writes to neither output.
    std::vector<double> values{9.0};
    row_matrix vectors{{9.0}};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A NaN below the diagonal is refused with the same symmetry message, before any output is
    // touched.
    for (const row_matrix& a : {row_matrix{{1.0, 3e-16}, {0.0, 2.0}}, row_matrix{{1.0, 0.0}, {nan, 2.0}}}) {
        EXPECT_EQ(failure_of([&] { symmetric_eigen(a, values, vectors); }), "The matrix must be symmetric");
        EXPECT_EQ(values, std::vector<double>{9.0});
        EXPECT_EQ(vectors, (row_matrix{{9.0}}));
    }
}

// The NaN sits on the diagonal, so the symmetry check passes and the failure comes from the
// iteration limit, with the values still at their sentinel.
TEST(SymmetricEigen, NoConvergenceIsReportedAndLeavesTheOutputs) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> values{9.0};
    row_matrix vectors{{9.0}};
    EXPECT_EQ(failure_of([&] { symmetric_eigen({{nan, 1.0}, {1.0, 2.0}}, values, vectors); }),
              "Too many iterations in tqli");
    EXPECT_EQ(values, std::vector<double>{9.0});
}

// Through the matrix_c form the eigenvalues come back as an n x 1 column and the vectors as an n x
// n matrix.
TEST(SymmetricEigen, MatrixFaceGivesAColumnOfValues) {
    matrix_c values, vectors;
    symmetric_eigen_c(matrix_c(row_matrix{{2.0, 1.0}, {1.0, 2.0}}), values, vectors);
    EXPECT_EQ(values.nrow(), 2u);
    EXPECT_EQ(values.ncol(), 1u);
    EXPECT_NEAR(values(0, 0), 3.0, 1e-15);
    EXPECT_EQ(vectors.nrow(), 2u);
    EXPECT_EQ(vectors.ncol(), 2u);
}
