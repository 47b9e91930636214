/*
 * Checks the matrix helpers by their results: constructors fill the requested shape with 0, empty
 * strings or false, column helpers copy one column out, matrix_max_abs skips NaN wherever it
 * stands and gives 0 for no cells, and binary_entropy returns p ln p + (1 − p) ln(1 − p), which is
 * −ln 2 at 0.5 and exactly 0 at or very near both ends.
 */
#include "core/matrix_utils.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace velquor;

namespace {

TEST(MatrixConstructors, Shapes) {
    EXPECT_EQ(new_matrix(3, 2), (row_matrix{{0, 0}, {0, 0}, {0, 0}}));
    EXPECT_TRUE(new_matrix(0, 5).empty());
    // Zero columns still give one empty row per requested row, while zero rows give an empty
    // matrix.
    EXPECT_EQ(new_matrix(2, 0), (row_matrix{{}, {}}));
    EXPECT_EQ(new_string_matrix(1, 2), (string_matrix{{"", ""}}));
    EXPECT_TRUE(new_int_matrix(0, 3).empty());
    EXPECT_EQ(new_int_matrix(2, 1), (int_matrix{{0}, {0}}));
    EXPECT_EQ(new_bool_matrix(1, 2), (bool_matrix{{false, false}}));
}

TEST(MatrixColumns, AndMaxAbs) {
    row_matrix m{{1, 2}, {3, 4}};
    EXPECT_EQ(matrix_column(m, 1), (std::vector<double>{2, 4}));
    EXPECT_EQ(string_matrix_column({{"a", "b"}, {"c", "d"}}, 0), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(matrix_max_abs({{-7, 2}, {3}}), 7);
    EXPECT_EQ(matrix_max_abs({}), 0);
    EXPECT_EQ(matrix_max_abs({{std::nan(""), -1}}), 1);
    EXPECT_EQ(matrix_max_abs({{-1, std::nan("")}}), 1);
}

TEST(BinaryEntropy, ValuesAndZeros) {
    EXPECT_DOUBLE_EQ(binary_entropy(0.5), -std::log(2.0));
    // 0.25 ln 0.25 + 0.75 ln 0.75, by hand: -0.5623351446188083
    EXPECT_NEAR(binary_entropy(0.25), -0.5623351446188083, 1e-15);
    EXPECT_EQ(binary_entropy(0), 0);
    EXPECT_EQ(binary_entropy(1), 0);
    EXPECT_EQ(binary_entropy(1e-17), 0);
}

}  // namespace
