// The matrix_c value class, with its inverse and pseudo-inverse.
#include "matrix/matrix_c.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/addin/range_builder.h"

using namespace velquor;

namespace {

// Builds a matrix_c from rows; ragged rows fail with the message checked below.
matrix_c M(const row_matrix& rows) { return matrix_c(rows); }

// The default matrix is a 1x1 zero, not an empty one. Assigning a vector makes a column and
// returns the matrix, so the chained copy matches. An empty vector leaves no rows, and
// self-assignment keeps the contents.
TEST(MatrixC, Construction) {
    EXPECT_EQ(matrix_c().rows(), (row_matrix{{0.0}}));
    EXPECT_EQ(matrix_c(2, 3).rows(), (row_matrix{{0, 0, 0}, {0, 0, 0}}));
    EXPECT_EQ(matrix_c(2, 3).ncol(), 3u);
    matrix_c a;
    matrix_c copy = (a = std::vector<double>{1, 2, 3});
    EXPECT_EQ(a.rows(), (row_matrix{{1}, {2}, {3}}));
    EXPECT_EQ(copy.rows(), a.rows());
    a = std::vector<double>{};
    EXPECT_EQ(a.nrow(), 0u);
    a = row_matrix{{1, 2}};
    EXPECT_EQ(a.row(0), (std::vector<double>{1, 2}));
    a = a;
    EXPECT_EQ(a.rows(), (row_matrix{{1, 2}}));
    EXPECT_EQ(failure_of([] { M({{1, 2}, {3}}); }), "matrix rows must have equal lengths");
    EXPECT_EQ(failure_of([&] { a.row(1); }), "matrix row index out of range");
}

// Copies are deep: writing through b leaves a unchanged.
TEST(MatrixC, ValuesNeverShareStorage) {
    matrix_c a = M({{1, 2}});
    matrix_c b = a;
    b(0, 0) = 9;
    EXPECT_EQ(a(0, 0), 1);
}

// Shapes are checked before any arithmetic, and a scalar multiplies from either side. Dividing by
// zero is not refused and gives infinities signed like the entries.
TEST(MatrixC, Arithmetic) {
    EXPECT_EQ(failure_of([] { M({{1, 2}, {3, 4}}) - M({{1, 2, 3}, {4, 5, 6}}); }), "Not conformable matrix subtraction");
    EXPECT_EQ(failure_of([] { M({{1, 2, 3}, {4, 5, 6}}) * M({{1, 2, 3}, {4, 5, 6}}); }),
              "Not conformable matrix multiplication");
    EXPECT_EQ((M({{1, 2, 3}, {4, 5, 6}}) * M({{1, 0}, {0, 1}, {1, 1}})).rows(), (row_matrix{{4, 5}, {10, 11}}));
    EXPECT_EQ((M({{5, 5}}) - M({{1, 2}})).rows(), (row_matrix{{4, 3}}));
    EXPECT_EQ((M({{1, 2}}) * 3.0).rows(), (row_matrix{{3, 6}}));
    EXPECT_EQ((3.0 * M({{1, 2}})).rows(), (row_matrix{{3, 6}}));
    matrix_c q = M({{1, -1}}) / 0.0;
    EXPECT_TRUE(std::isinf(q(0, 0)) && q(0, 0) > 0);
    EXPECT_TRUE(std::isinf(q(0, 1)) && q(0, 1) < 0);
}

// A 1x1 operand on either side acts as a scalar; otherwise the shapes must match exactly.
TEST(MatrixC, ElementwiseProduct) {
    const matrix_c two = M({{2}}), b = M({{1, 2}, {3, 4}});
    EXPECT_EQ(elementwise_product(two, b).rows(), (row_matrix{{2, 4}, {6, 8}}));
    EXPECT_EQ(elementwise_product(b, two).rows(), (row_matrix{{2, 4}, {6, 8}}));
    EXPECT_EQ(elementwise_product(b, b).rows(), (row_matrix{{1, 4}, {9, 16}}));
    EXPECT_EQ(elementwise_product(two, M({{1, 2, 3}})).rows(), (row_matrix{{2, 4, 6}}));
    EXPECT_EQ(failure_of([&] { elementwise_product(b, M({{1, 2, 3}})); }), "Not conformable elementwise multiplication");
}

// Each entry of the left operand scales a copy of the right one. The identity gives a block
// diagonal, and 1x2 with 2x1 gives 2x2.
TEST(MatrixC, DirectProduct) {
    EXPECT_EQ(direct_product(identity_matrix(2), M({{1, 2}, {3, 4}})).rows(),
              (row_matrix{{1, 2, 0, 0}, {3, 4, 0, 0}, {0, 0, 1, 2}, {0, 0, 3, 4}}));
    EXPECT_EQ(direct_product(M({{1, 2}}), M({{3}, {4}})).rows(), (row_matrix{{3, 6}, {4, 8}}));
}

// vec stacks columns, so {{1,2,3},{4,5,6}} reads 1, 4, 2, 5, 3, 6. unvec refills a square column
// by column and needs a square length: 9 gives 3x3 and 3 fails. diag builds a diagonal matrix from
// a vector but keeps only the diagonal of a square. sqrt_elements gives NaN for a negative entry
// rather than failing.
TEST(MatrixC, Forms) {
    EXPECT_EQ(identity_matrix(0).nrow(), 0u);
    EXPECT_EQ(transpose(M({{1, 2, 3}})).rows(), (row_matrix{{1}, {2}, {3}}));
    const row_matrix d3{{1, 0, 0}, {0, 2, 0}, {0, 0, 3}};
    EXPECT_EQ(diag(M({{1, 2, 3}})).rows(), d3);
    EXPECT_EQ(diag(M({{1}, {2}, {3}})).rows(), d3);
    EXPECT_EQ(diag(M({{1, 2}, {3, 4}})).rows(), (row_matrix{{1, 0}, {0, 4}}));
    EXPECT_EQ(diag(M({{7}})).rows(), (row_matrix{{7}}));
    EXPECT_EQ(failure_of([] { diag(M({{1, 2, 3}, {4, 5, 6}})); }), "matrix is not square in diag()");
    EXPECT_EQ(vecdiag(M({{1, 2}, {3, 4}})).rows(), (row_matrix{{1}, {4}}));
    EXPECT_EQ(failure_of([] { vecdiag(M({{1, 2, 3}})); }), "matrix is not square in vecdiag()");
    EXPECT_EQ(vec(M({{1, 2, 3}, {4, 5, 6}})).rows(), (row_matrix{{1}, {4}, {2}, {5}, {3}, {6}}));
    EXPECT_EQ(vec(M({{1, 2}, {3, 4}})).rows(), (row_matrix{{1}, {3}, {2}, {4}}));
    EXPECT_EQ(unvec(M({{1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}, {9}})).rows(),
              (row_matrix{{1, 4, 7}, {2, 5, 8}, {3, 6, 9}}));
    const matrix_c sq = M({{1, 2, 3}, {4, 5, 6}, {7, 8, 10}});
    EXPECT_EQ(unvec(vec(sq)).rows(), sq.rows());
    EXPECT_EQ(unvec(matrix_c(row_matrix{})).nrow(), 0u);
    EXPECT_EQ(failure_of([] { unvec(M({{1}, {2}, {3}})); }), "vector length is not a square in unvec()");
    matrix_c r = sqrt_elements(M({{4, -1}}));
    EXPECT_EQ(r(0, 0), 2);
    EXPECT_TRUE(std::isnan(r(0, 1)));
    EXPECT_EQ(trace(M({{1, 2}, {3, 4}})), 5);
    EXPECT_EQ(failure_of([] { trace(M({{1, 2, 3}, {4, 5, 6}})); }), "matrix is not square in trace()");
    EXPECT_EQ(sum_elements(matrix_c(row_matrix{})), 0.0);
    EXPECT_EQ(sum_elements(M({{1, 2}, {3, 4}})), 10.0);
}

// transpose, product and trace read the column count from a row, and they refuse a matrix that has
// none.
TEST(MatrixC, NoRowsIsRefusedWhereColumnsAreRead) {
    const matrix_c empty{row_matrix{}};
    EXPECT_EQ(failure_of([&] { transpose(empty); }), "matrix has no rows");
    EXPECT_EQ(failure_of([&] { empty * empty; }), "matrix has no rows");
    EXPECT_EQ(failure_of([&] { trace(empty); }), "matrix has no rows");
}

// For the column (3,4), (A^T A)^-1 A^T = (3,4)/25 = (0.12, 0.16). An all-zero 2x3 gives a 3x2 of
// zeros instead of failing, and the free and member forms agree.
TEST(MatrixC, InverseAndPseudoInverse) {
    EXPECT_EQ(inverse(M({{2, 0}, {0, 4}})).rows(), (row_matrix{{0.5, 0}, {0, 0.25}}));
    EXPECT_EQ(failure_of([] { M({{1, 2}, {1, 2}}).inverse(); }), "matrix singular in inverse matrix");
    const matrix_c p = pseudo_inverse(M({{3}, {4}}));
    ASSERT_EQ(p.nrow(), 1u);
    ASSERT_EQ(p.ncol(), 2u);
    EXPECT_NEAR(p(0, 0), 0.12, 1e-15);
    EXPECT_NEAR(p(0, 1), 0.16, 1e-15);
    const matrix_c z = M({{0, 0, 0}, {0, 0, 0}}).pseudo_inverse();
    EXPECT_EQ(z.rows(), (row_matrix{{0, 0}, {0, 0}, {0, 0}}));
}

}  // namespace
