// The row-matrix arithmetic.
#include "core/error.h"
#include "matrix/row_matrix_ops.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace velquor;

namespace {

using vec = std::vector<double>;

TEST(RowMatrixOps, Transpose) {
    EXPECT_EQ(matrix_transpose({{1, 2, 3}}), (row_matrix{{1}, {2}, {3}}));
    EXPECT_EQ(matrix_transpose({{1}, {2}, {3}}), (row_matrix{{1, 2, 3}}));
    EXPECT_EQ(transposed({{1, 2}, {3, 4}, {5, 6}}), (row_matrix{{1, 3, 5}, {2, 4, 6}}));
}

// 3x2 times 2x4: for example r[1][2] = 3*2 + 4*1 = 10. An empty left operand yields an empty
// result.
TEST(RowMatrixOps, Multiply) {
    row_matrix a{{1, 2}, {3, 4}, {5, 6}};
    row_matrix b{{1, 0, 2, 1}, {0, 1, 1, -1}};
    row_matrix r = matrix_multiply(a, b);
    EXPECT_EQ(r, (row_matrix{{1, 2, 4, -1}, {3, 4, 10, -1}, {5, 6, 16, -1}}));
    EXPECT_TRUE(matrix_multiply(row_matrix{}, b).empty());
    // The inner dimension comes from b: only the first two values of a's rows are read.
    EXPECT_EQ(matrix_multiply({{1, 1, 99}}, {{2}, {3}}), (row_matrix{{5}}));
}

TEST(RowMatrixOps, SumsRunInIndexOrder) {
    // (1e16 + 1) - 1e16 in increasing order: 1 is lost against 1e16, then 1e16 - 1e16 = 0.
    EXPECT_EQ(dot_product({1e16, 1, -1e16}, {1, 1, 1}), 0.0);
    // With 1 first, 1 + 1e16 rounds to 1e16 and the total is 0; with the two large values first
    // they cancel, and adding 1 then gives 1.
    EXPECT_EQ(dot_product({1, 1e16, -1e16}, {1, 1, 1}), 0.0);
    EXPECT_EQ(dot_product({1e16, -1e16, 1}, {1, 1, 1}), 1.0);
    EXPECT_EQ(matrix_multiply({{1e16, 1, -1e16}}, {{1}, {1}, {1}}), (row_matrix{{0.0}}));
}

// The documented order: i outer, j middle, k inner, each element from 0.0.
row_matrix reference_product(const row_matrix& a, const row_matrix& b) {
    // The result has a's row count by b's column count; the inner loop runs over b's rows, the
    // count matrix_multiply is expected to use.
    row_matrix r(a.size(), std::vector<double>(b[0].size()));
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < b[0].size(); ++j) {
            double sum = 0.0;
            for (std::size_t k = 0; k < b.size(); ++k) sum += a[i][k] * b[k][j];
            r[i][j] = sum;
        }
    return r;
}

// Fills an m-by-n matrix from a linear congruential step started at seed; each value is a scaled
// fraction minus 0.5, times 2 to a power from -30 to 30, so magnitudes vary widely and any other
// summation order would change the rounding.
row_matrix wild(std::size_t m, std::size_t n, unsigned seed) {
    row_matrix r(m, std::vector<double>(n));
    unsigned state = seed;
    for (auto& row : r)
        for (double& x : row) {
            state = state * 1103515245u + 12345u;
            x = std::ldexp(static_cast<double>(state >> 8) / 16777216.0 - 0.5, static_cast<int>(state % 61) - 30);
        }
    return r;
}

TEST(RowMatrixOps, ProductsAreBitForBitTheDocumentedOrder) {
    const row_matrix a = wild(17, 23, 1), b = wild(23, 11, 2);
    // EXPECT_EQ rather than a tolerance: the 17x23 by 23x11 product must match the reference bit
    // for bit.
    EXPECT_EQ(matrix_multiply(a, b), reference_product(a, b));
    const row_matrix x = wild(1, 23, 3);
    // A single row x gives the vector product the same summation order as row 0 of the reference.
    EXPECT_EQ(vector_matrix_multiply(x[0], b), reference_product(x, b)[0]);
}

TEST(RowMatrixOps, VectorProducts) {
    row_matrix a{{1, 2}, {3, 4}};
    EXPECT_EQ(matrix_vector_multiply(a, {1, 1}), (vec{3, 7}));
    // An empty vector is accepted here and each sum stays at 0.0, one per row of a.
    EXPECT_EQ(matrix_vector_multiply(a, {}), (vec{0, 0}));
    EXPECT_TRUE(matrix_vector_multiply(row_matrix{}, {}).empty());
    EXPECT_EQ(vector_matrix_multiply({1, 1}, a), (vec{4, 6}));
    EXPECT_EQ(vector_matrix_multiply({}, {{1, 2, 3}}), (vec{0, 0, 0}));
    EXPECT_EQ(dot_product({}, {}), 0.0);
    EXPECT_EQ(dot_product({1, 2, 3}, {4, 5, 6}), 32.0);
}

TEST(RowMatrixOps, ScaleAddSubtract) {
    const double inf = std::numeric_limits<double>::infinity();
    row_matrix s = matrix_scale(0.0, {{inf, 1}});
    // 0 times infinity is NaN, so a zero factor is still multiplied through rather than short-cut
    // to zero.
    EXPECT_TRUE(std::isnan(s[0][0]));
    EXPECT_EQ(s[0][1], 0.0);
    EXPECT_EQ(matrix_scale(2.0, {{1, 2}, {3, 4}}), (row_matrix{{2, 4}, {6, 8}}));
    EXPECT_EQ(matrix_add({{1, 2}}, {{3, 4}}), (row_matrix{{4, 6}}));
    EXPECT_EQ(matrix_subtract({{5, 5}}, {{1, 2}}), (row_matrix{{4, 3}}));
    EXPECT_TRUE(vector_add({}, {}).empty());
    EXPECT_EQ(vector_add({1, 2}, {3, 4}), (vec{4, 6}));
    EXPECT_EQ(vector_subtract({1, 2}, {3, 5}), (vec{-2, -3}));
    // y longer than x: only len(x) elements.
    EXPECT_EQ(vector_add({1}, {1, 9}), (vec{2}));
}

TEST(RowMatrixOps, OperandsAreNotChanged) {
    const row_matrix a{{1, 2}, {3, 4}};
    const row_matrix copy = a;
    // Results are discarded; only the operands' unchanged values are checked.
    matrix_transpose(a);
    matrix_multiply(a, a);
    matrix_scale(3.0, a);
    matrix_add(a, a);
    EXPECT_EQ(a, copy);
}

TEST(RowMatrixOps, BrokenLimitsAreRefused) {
    EXPECT_THROW(matrix_transpose({}), velquor::error);
    EXPECT_THROW(matrix_multiply({{1, 2}}, {}), velquor::error);
    // A row of a shorter than b's row count is refused, while a longer one is accepted.
    EXPECT_THROW(matrix_multiply({{1}}, {{1}, {2}}), velquor::error);
    EXPECT_THROW(matrix_vector_multiply({{1}}, {1, 2}), velquor::error);
    EXPECT_THROW(vector_matrix_multiply({1, 2}, {{1}}), velquor::error);
    EXPECT_THROW(matrix_add({{1, 2}}, {{1}}), velquor::error);
    EXPECT_THROW(dot_product({1, 2}, {1}), velquor::error);
    // A shorter y is refused here; a longer y is accepted, as vector_add shows.
    EXPECT_THROW(vector_subtract({1, 2}, {1}), velquor::error);
}

}  // namespace
