// The elementary matrix worksheet functions, called with cell
// tables as the frame hands them over.
#include "matrix/matrix_functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/sheet_limits.h"
#include "tests/addin/range_builder.h"

using namespace velquor;

namespace xlw {
// Declared in xlw so that googletest finds it by argument-dependent lookup and prints a
// mismatching cell by kind and value; any kind not matched above prints as wide text.
void PrintTo(const CellValue& cell, std::ostream* out) {
    if (cell.IsANumber()) *out << "number " << cell.NumericValue();
    else if (cell.IsAString()) *out << "text '" << cell.StringValue() << "'";
    else if (cell.IsBoolean()) *out << (cell.BooleanValue() ? "TRUE" : "FALSE");
    else if (cell.IsError()) *out << "error " << cell.ErrorValue();
    else if (cell.IsEmpty()) *out << "empty";
    else *out << "wide text";
}
}  // namespace xlw

namespace {

using cell_grid = std::vector<std::vector<CellValue>>;

// Copies a table into nested vectors, so whole results compare with one EXPECT_EQ and print cell
// by cell.
cell_grid cells(const CellMatrix& m) {
    cell_grid rows(m.RowsInStructure());
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < m.ColumnsInStructure(); ++j) rows[i].push_back(m(i, j));
    return rows;
}

// A 1x1 table made without a value, passed wherever an argument is left out; the tests expect it
// to be read as empty or absent.
const CellMatrix left_out(1, 1);
const std::string k_non_number = "non number cell asked to be a number";

// Makes a one-cell table from a number, a text or a boolean.
CellMatrix one(const CellValue& v) { return CellMatrix(v); }

// The dimension is truncated, so 2.9 gives 2. Zero, negatives, 0.5, text, booleans, an empty cell
// and a two-cell range all fail with one message.
TEST(MatrixI, Identity) {
    CellMatrix r = matrix_I(one(3.0));
    EXPECT_EQ(cells(r), (cell_grid{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}}));
    EXPECT_FALSE(r.widening());
    EXPECT_EQ(cells(matrix_I(one(2.9))), (cell_grid{{1.0, 0.0}, {0.0, 1.0}}));
    const std::string message = "Input dim must be a positive integer";
    for (const CellMatrix& bad : {one(0.0), one(-1.0), one(0.5), one("a"), one(true), left_out, range_of({{1.0, 2.0}})})
        EXPECT_EQ(failure_of([&] { matrix_I(bad); }), message);
}

// Every kind of cell moves with the transpose: text, booleans, empty cells and errors keep their
// places relative to the numbers.
TEST(MatrixT, CopiesEveryKind) {
    CellMatrix in = range_of({{1.0, "x", true}, {E, 2.0, CellError{42}}});
    CellMatrix r = matrix_t(in);
    EXPECT_EQ(cells(r), (cell_grid{{1.0, E}, {"x", 2.0}, {true, CellError{42}}}));
    EXPECT_FALSE(r.widening());
    EXPECT_EQ(failure_of([] { matrix_t(left_out); }), "Input matrix is empty");
    EXPECT_EQ(cells(matrix_t(one(5.0))), (cell_grid{{5.0}}));
}

// A 1x1 operand on either side scales the other. Row times column is the dot product 1 + 4 + 9 =
// 14, and column times row is the outer product. Only numbers are accepted, so text and an empty
// cell fail as non-numbers.
TEST(MatrixProd, Cases) {
    CellMatrix m = range_of({{1.0, 2.0, 3.0}, {4.0, 5.0, 6.0}});
    const cell_grid doubled{{2.0, 4.0, 6.0}, {8.0, 10.0, 12.0}};
    EXPECT_EQ(cells(matrix_prod(one(2.0), m)), doubled);
    EXPECT_EQ(cells(matrix_prod(m, one(2.0))), doubled);
    EXPECT_FALSE(matrix_prod(m, one(2.0)).widening());
    CellMatrix row = range_of({{1.0, 2.0, 3.0}}), col = range_of({{1.0}, {2.0}, {3.0}});
    EXPECT_EQ(cells(matrix_prod(row, col)), (cell_grid{{14.0}}));
    EXPECT_EQ(cells(matrix_prod(col, row)), (cell_grid{{1.0, 2.0, 3.0}, {2.0, 4.0, 6.0}, {3.0, 6.0, 9.0}}));
    EXPECT_EQ(failure_of([&] { matrix_prod(m, m); }), "Not conformable matrix multiplication");
    EXPECT_EQ(failure_of([] { matrix_prod(one(2.0), range_of({{1.0, "t"}})); }), k_non_number);
    EXPECT_EQ(failure_of([&] { matrix_prod(left_out, m); }), k_non_number);
    EXPECT_EQ(cells(matrix_prod(one(3.0), one(4.0))), (cell_grid{{12.0}}));
}

// A single cell broadcasts from either side; any other shapes must match.
TEST(MatrixElementprod, Cases) {
    EXPECT_EQ(cells(matrix_elementprod(range_of({{1.0, 2.0}, {3.0, 4.0}}), range_of({{5.0, 6.0}, {7.0, 8.0}}))),
              (cell_grid{{5.0, 12.0}, {21.0, 32.0}}));
    EXPECT_EQ(cells(matrix_elementprod(one(2.0), range_of({{1.0, 2.0}}))), (cell_grid{{2.0, 4.0}}));
    EXPECT_EQ(cells(matrix_elementprod(range_of({{1.0, 2.0}}), one(3.0))), (cell_grid{{3.0, 6.0}}));
    EXPECT_EQ(failure_of([] { matrix_elementprod(range_of({{1.0, 2.0}}), range_of({{1.0}, {2.0}})); }),
              "matrix1 and matrix2 must be the same size");
    EXPECT_FALSE(matrix_elementprod(one(2.0), one(3.0)).widening());
}

// Unlike the products, a single cell does not broadcast here: 1x1 plus 2x2 is refused.
TEST(MatrixPlusMinus, SameShapeOnly) {
    EXPECT_EQ(cells(matrix_plus(range_of({{1.0, 2.0}}), range_of({{3.0, 4.0}}))), (cell_grid{{4.0, 6.0}}));
    EXPECT_EQ(cells(matrix_minus(range_of({{5.0, 5.0}}), range_of({{1.0, 2.0}}))), (cell_grid{{4.0, 3.0}}));
    EXPECT_EQ(failure_of([] { matrix_plus(one(1.0), range_of({{1.0, 2.0}, {3.0, 4.0}})); }),
              "Not conformable matrix addition: two matrixes must have the same dimension");
    EXPECT_EQ(failure_of([] { matrix_minus(range_of({{1.0, 2.0}}), range_of({{1.0}, {2.0}})); }),
              "Not conformable matrix subtraction: two matrixes must have the same dimension");
    // Shapes 1x2 and 1x3 would also mismatch, but the text cell is what gets reported, so cells
    // are read as numbers before shapes are compared.
    EXPECT_EQ(failure_of([] { matrix_plus(range_of({{1.0, 2.0}}), range_of({{1.0, "x", 3.0}})); }), k_non_number);
    EXPECT_FALSE(matrix_plus(one(1.0), one(2.0)).widening());
    EXPECT_FALSE(matrix_minus(one(1.0), one(2.0)).widening());
}

// A single cell times a 2x2 is plain scaling. A 1x2 with a 3x1 gives a 3x2 whose i-th row,
// counting from 1, is the left row times i.
TEST(MatrixDirectprod, Kronecker) {
    CellMatrix r = matrix_directprod(one(3.0), range_of({{1.0, 2.0}, {3.0, 4.0}}));
    EXPECT_EQ(cells(r), (cell_grid{{3.0, 6.0}, {9.0, 12.0}}));
    EXPECT_FALSE(r.widening());
    EXPECT_EQ(cells(matrix_directprod(range_of({{1.0, 2.0}}), range_of({{1.0}, {2.0}, {3.0}}))),
              (cell_grid{{1.0, 2.0}, {2.0, 4.0}, {3.0, 6.0}}));
    // A non-number in either operand fails, including an empty one.
    EXPECT_EQ(failure_of([] { matrix_directprod(one("a"), one(1.0)); }), k_non_number);
    EXPECT_EQ(failure_of([] { matrix_directprod(one(1.0), left_out); }), k_non_number);
}

// A text cell in a non-square range is reported as a non-number rather than as non-square, so
// cells are read before the shape is checked.
TEST(MatrixInv, Inverts) {
    CellMatrix r = matrix_inv(range_of({{2.0, 0.0}, {0.0, 4.0}}));
    EXPECT_EQ(cells(r), (cell_grid{{0.5, 0.0}, {0.0, 0.25}}));
    EXPECT_EQ(failure_of([] { matrix_inv(range_of({{1.0, 2.0, 3.0}, {4.0, 5.0, 6.0}})); }),
              "Input matrix must be square matrix");
    EXPECT_EQ(failure_of([] { matrix_inv(range_of({{1.0, 2.0}, {"x", 4.0}})); }), k_non_number);
    EXPECT_EQ(failure_of([] { matrix_inv(range_of({{1.0, "x", 3.0}, {4.0, 5.0, 6.0}})); }), k_non_number);
    EXPECT_EQ(failure_of([] { matrix_inv(range_of({{1.0, 2.0}, {1.0, 2.0}})); }), "matrix singular in inverse matrix");
    EXPECT_EQ(cells(matrix_inv(range_of({{1.0, 2.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}}))),
              (cell_grid{{1.0, -2.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}}));
}

// The layout is a title row, a heading row, then P, L and U side by side. Each block is n wide
// with one empty column between, 3n + 2 columns in all. For {{1,2},{3,4}} row 2 pivots, so P swaps
// the rows, L holds 1/3, and U holds 3, 4 and 0.666...
TEST(MatrixLU, Layout) {
    CellMatrix r = matrix_LU(range_of({{1.0, 2.0}, {3.0, 4.0}}));
    EXPECT_EQ(cells(r), (cell_grid{{"P A = L U", E, E, E, E, E, E, E},
                               {"P", E, E, "L", E, E, "U", E},
                               {0.0, 1.0, E, 1.0, 0.0, E, 3.0, 4.0},
                               {1.0, 0.0, E, 0.3333333333333333, 1.0, E, 0.0, 0.6666666666666667}}));
    CellMatrix s = matrix_LU(range_of({{1.0, 2.0}, {2.0, 4.0}}));
    // The rank-deficient case is not refused; the last cell of U holds the 1e-20 pivot.
    EXPECT_EQ(s(3, 7), CellValue(1e-20));
    // A zero row gives a one-cell text answer instead of a failure, and so does a single 0.
    EXPECT_EQ(cells(matrix_LU(range_of({{0.0, 0.0}, {1.0, 2.0}}))), (cell_grid{{"Input matrix is singular"}}));
    EXPECT_EQ(cells(matrix_LU(one(0.0))), (cell_grid{{"Input matrix is singular"}}));
    EXPECT_EQ(failure_of([] { matrix_LU(range_of({{1.0, 2.0, 3.0}, {4.0, 5.0, 6.0}})); }),
              "Input matrix must be a square matrix");
}

TEST(MatrixLU, PermutationFollowsTheExchanges) {
    // Pivots: row 3 (scaled 1), then row 3 again after the exchange: P A = L U with P[i][perm[i]] = 1.
    CellMatrix r = matrix_LU(range_of({{0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}, {1.0, 0.0, 0.0}}));
    // For n = 3, P, L and U take columns 0-2, 4-6 and 8-10. The two exchanges order A's rows as 3,
    // 1, 2, which is the identity, so L and U are both the identity.
    EXPECT_EQ(cells(r)[2], (std::vector<CellValue>{0.0, 0.0, 1.0, E, 1.0, 0.0, 0.0, E, 1.0, 0.0, 0.0}));
    EXPECT_EQ(cells(r)[3], (std::vector<CellValue>{1.0, 0.0, 0.0, E, 0.0, 1.0, 0.0, E, 0.0, 1.0, 0.0}));
    EXPECT_EQ(cells(r)[4], (std::vector<CellValue>{0.0, 1.0, 0.0, E, 0.0, 0.0, 1.0, E, 0.0, 0.0, 1.0}));
}

// A rank-deficient matrix gives exactly 0, as does one with a zero row; a 1x1 gives its own entry.
TEST(MatrixDet, Values) {
    EXPECT_EQ(cells(matrix_det(range_of({{1.0, 2.0}, {3.0, 4.0}}))), (cell_grid{{-2.0}}));
    EXPECT_EQ(cells(matrix_det(range_of({{1.0, 2.0}, {2.0, 4.0}}))), (cell_grid{{0.0}}));
    EXPECT_EQ(cells(matrix_det(range_of({{0.0, 0.0}, {1.0, 2.0}}))), (cell_grid{{0.0}}));
    EXPECT_EQ(cells(matrix_det(one(-3.0))), (cell_grid{{-3.0}}));
    EXPECT_EQ(failure_of([] { matrix_det(range_of({{1.0, 2.0, 3.0}, {4.0, 5.0, 6.0}})); }),
              "Input matrix must be a square matrix");
}

// The kernel's messages pass through, and the square shape is checked here.
TEST(MatrixChol, Factor) {
    EXPECT_EQ(cells(matrix_chol(range_of({{4.0, 2.0}, {2.0, 3.0}}))), (cell_grid{{2.0, 0.0}, {1.0, std::sqrt(2.0)}}));
    EXPECT_EQ(failure_of([] { matrix_chol(range_of({{1.0, 2.0}, {3.0, 4.0}})); }),
              "Cholesky decomposition failed: input matrix is not symmetric");
    EXPECT_EQ(failure_of([] { matrix_chol(range_of({{1.0, 2.0, 3.0}, {4.0, 5.0, 6.0}})); }),
              "Input matrix must be a square matrix");
    EXPECT_EQ(failure_of([] { matrix_chol(one(-1.0)); }),
              "Cholesky decomposition failed: input matrix is not positive semi-definite");
}

// Without an order, cells are read column by column. The order ignores case but must be exactly
// row or col, so "rows" and a number are refused. Cells of any kind are copied.
TEST(MatrixToVector, Orders) {
    CellMatrix m = range_of({{"a", "b"}, {"c", "d"}});
    EXPECT_EQ(cells(matrix_to_vector(m, left_out)), (cell_grid{{"a"}, {"c"}, {"b"}, {"d"}}));
    EXPECT_EQ(cells(matrix_to_vector(m, one("row"))), (cell_grid{{"a"}, {"b"}, {"c"}, {"d"}}));
    EXPECT_EQ(cells(matrix_to_vector(m, one("Col"))), (cell_grid{{"a"}, {"c"}, {"b"}, {"d"}}));
    EXPECT_EQ(cells(matrix_to_vector(range_of({{1.0, E, true}}), left_out)), (cell_grid{{1.0}, {E}, {true}}));
    const std::string orientation = "Input byRowOrCol must be ROW or COL";
    EXPECT_EQ(failure_of([&] { matrix_to_vector(m, one("rows")); }), orientation);
    EXPECT_EQ(failure_of([&] { matrix_to_vector(m, one(1.0)); }), orientation);
    EXPECT_EQ(failure_of([] { matrix_to_vector(left_out, one("x")); }), "Input matrix is empty");
}

// With only numRows = 2, five cells need 3 columns, filled down each column. With only numCols = 2
// and ROW order they fill across into 3 rows, and the unfilled last cell stays empty.
TEST(MatrixFromVector, Layouts) {
    CellMatrix five = range_of({{1.0, 2.0, 3.0, 4.0, 5.0}});
    EXPECT_EQ(cells(matrix_from_vector(five, one(2.0), left_out, left_out)),
              (cell_grid{{1.0, 3.0, 5.0}, {2.0, 4.0, E}}));
    EXPECT_EQ(cells(matrix_from_vector(five, left_out, one(2.0), one("ROW"))),
              (cell_grid{{1.0, 2.0}, {3.0, 4.0}, {5.0, E}}));
    CellMatrix column = range_of({{1.0}, {"b"}, {3.0}, {4.0}});
    // 2.9 truncates to 2 rows, and the text cell moves like a number.
    EXPECT_EQ(cells(matrix_from_vector(column, one(2.9), left_out, left_out)), (cell_grid{{1.0, 3.0}, {"b", 4.0}}));
    // Elements beyond numRows x numCols are not shown; missing ones stay empty.
    EXPECT_EQ(cells(matrix_from_vector(column, one(1.0), one(2.0), left_out)), (cell_grid{{1.0, "b"}}));
    // Three rows of two, filled by rows, take all four cells and leave the last row empty.
    EXPECT_EQ(cells(matrix_from_vector(column, one(3.0), one(2.0), one("row"))),
              (cell_grid{{1.0, "b"}, {3.0, 4.0}, {E, E}}));
}

TEST(MatrixFromVector, Failures) {
    CellMatrix five = range_of({{1.0, 2.0, 3.0, 4.0, 5.0}});
    const std::string rows = "Input numRows must be a positive integer", cols = "Input numCols must be a positive integer";
    // Column order requires numRows and row order requires numCols; the other size may be left
    // out. A size that is fractional below 1, text or negative fails with its own message.
    EXPECT_EQ(failure_of([&] { matrix_from_vector(five, left_out, one(2.0), left_out); }), rows);
    EXPECT_EQ(failure_of([&] { matrix_from_vector(five, left_out, left_out, one("ROW")); }), cols);
    EXPECT_EQ(failure_of([&] { matrix_from_vector(five, one(0.5), left_out, left_out); }), rows);
    EXPECT_EQ(failure_of([&] { matrix_from_vector(five, one("x"), left_out, left_out); }), rows);
    EXPECT_EQ(failure_of([&] { matrix_from_vector(five, one(2.0), one(-1.0), left_out); }), cols);
    EXPECT_EQ(failure_of([&] { matrix_from_vector(five, one(2.0), left_out, one("diag")); }),
              "Input byRowOrCol must be ROW or COL");
    EXPECT_EQ(failure_of([] { matrix_from_vector(range_of({{1.0, 2.0}, {3.0, 4.0}}), one(2.0), left_out, left_out); }),
              "Input vector must be in one row or one column");
    EXPECT_EQ(failure_of([] { matrix_from_vector(left_out, one(2.0), left_out, left_out); }), "Input vector is empty");
}

// Numbers with a fractional part become text such as "1/4" and "-3/2", with the sign in front. A
// whole number, text, an empty cell and a boolean come back as they were.
TEST(MatrixDecimalToFraction, cell_grid) {
    CellMatrix r = matrix_decimal_to_fraction(range_of({{0.25, "abc"}, {E, 4.0}, {-1.5, true}}));
    EXPECT_EQ(cells(r), (cell_grid{{"1/4", "abc"}, {E, 4.0}, {"-3/2", true}}));
    EXPECT_EQ(failure_of([] { matrix_decimal_to_fraction(left_out); }), "Input matrix is empty");
}

// A vector becomes a diagonal matrix. Any other shape keeps its size, keeping the entries where
// row equals column and zeroing the rest, so a 2x3 keeps 1 and 5.
TEST(MatrixDiag, Shapes) {
    CellMatrix r = matrix_diag(one(5.0));
    EXPECT_EQ(cells(r), (cell_grid{{5.0}}));
    EXPECT_FALSE(r.widening());
    const cell_grid d3{{1.0, 0.0, 0.0}, {0.0, 2.0, 0.0}, {0.0, 0.0, 3.0}};
    EXPECT_EQ(cells(matrix_diag(range_of({{1.0, 2.0, 3.0}}))), d3);
    EXPECT_EQ(cells(matrix_diag(range_of({{1.0}, {2.0}, {3.0}}))), d3);
    EXPECT_EQ(cells(matrix_diag(range_of({{1.0, 2.0, 3.0}, {4.0, 5.0, 6.0}}))), (cell_grid{{1.0, 0.0, 0.0}, {0.0, 5.0, 0.0}}));
    EXPECT_EQ(cells(matrix_diag(range_of({{1.0, 2.0}, {3.0, 4.0}, {5.0, 6.0}}))),
              (cell_grid{{1.0, 0.0}, {0.0, 4.0}, {0.0, 0.0}}));
    EXPECT_EQ(failure_of([] { matrix_diag(range_of({{1.0, "x"}})); }), k_non_number);
}

// The trace sums the entries where row equals column, up to the shorter side: 1 + 5 = 6 for the
// 2x3 and 1 for a single row.
TEST(MatrixTr, Trace) {
    CellMatrix r = matrix_tr(range_of({{1.0, 2.0, 3.0}, {4.0, 5.0, 6.0}}));
    EXPECT_EQ(cells(r), (cell_grid{{6.0}}));
    EXPECT_FALSE(r.widening());
    EXPECT_EQ(cells(matrix_tr(range_of({{1.0, 2.0, 3.0}}))), (cell_grid{{1.0}}));
    EXPECT_EQ(cells(matrix_tr(one(7.0))), (cell_grid{{7.0}}));
    EXPECT_EQ(failure_of([] { matrix_tr(left_out); }), k_non_number);
}

// Entry (i, j) is divided by the square roots of diagonal entries i and j: 2 / sqrt(4 * 9) = 1/3.
TEST(MatrixCorrFromCov, Scales) {
    CellMatrix r = matrix_corr_from_cov(range_of({{4.0, 2.0}, {2.0, 9.0}}));
    EXPECT_EQ(cells(r), (cell_grid{{1.0, 0.3333333333333333}, {0.3333333333333333, 1.0}}));
    EXPECT_FALSE(r.widening());
    // The diagonal comes out one unit below 1, so it is computed like the other entries rather
    // than set.
    EXPECT_EQ(cells(matrix_corr_from_cov(range_of({{2.0, 1.0}, {1.0, 2.0}}))),
              (cell_grid{{0.9999999999999999, 0.49999999999999994}, {0.49999999999999994, 0.9999999999999999}}));
    // A zero variance gives 0 across its row and column, diagonal included, rather than NaN.
    EXPECT_EQ(cells(matrix_corr_from_cov(range_of({{0.0, 0.0}, {0.0, 4.0}}))), (cell_grid{{0.0, 0.0}, {0.0, 1.0}}));
    EXPECT_EQ(cells(matrix_corr_from_cov(one(5.0))), (cell_grid{{1.0}}));
    EXPECT_EQ(cells(matrix_corr_from_cov(one(0.0))), (cell_grid{{0.0}}));
    // Here a text cell in a non-square range is reported as non-square, so the shape is checked
    // before cells are read, the reverse of matrix_inv.
    EXPECT_EQ(failure_of([] { matrix_corr_from_cov(range_of({{1.0, "x", 3.0}, {4.0, 5.0, 6.0}})); }),
              "Input covariance matrix must be square matrix");
    EXPECT_EQ(failure_of([] { matrix_corr_from_cov(left_out); }), k_non_number);
}

// Entry (i, j) is R(i, j) times stdev i times stdev j: 0.5 * 2 * 3 = 3 off the diagonal, with 4
// and 9 on it. Stdevs may be a row or a column, and a zero stdev is allowed.
TEST(MatrixCovFromCorr, Rebuilds) {
    CellMatrix R = range_of({{1.0, 0.5}, {0.5, 1.0}});
    const cell_grid expected{{4.0, 3.0}, {3.0, 9.0}};
    EXPECT_EQ(cells(matrix_cov_from_corr(R, range_of({{2.0, 3.0}}))), expected);
    EXPECT_EQ(cells(matrix_cov_from_corr(R, range_of({{2.0}, {3.0}}))), expected);
    EXPECT_FALSE(matrix_cov_from_corr(R, range_of({{2.0, 3.0}})).widening());
    EXPECT_EQ(cells(matrix_cov_from_corr(R, range_of({{0.0, 3.0}}))), (cell_grid{{0.0, 0.0}, {0.0, 9.0}}));
    EXPECT_EQ(failure_of([&] { matrix_cov_from_corr(R, range_of({{1.0, 2.0, 3.0}})); }),
              "The size of stdevs must be the same as the size of matrix");
    EXPECT_EQ(failure_of([&] { matrix_cov_from_corr(R, range_of({{2.0, -1.0}})); }),
              "All elements in stdevs must be non-negative");
    EXPECT_EQ(failure_of([&] { matrix_cov_from_corr(R, range_of({{1.0, 2.0}, {3.0, 4.0}})); }),
              "Data must be in 1 row or 1 column");
    // A row holding text is refused with the shape message, not the non-number one.
    EXPECT_EQ(failure_of([&] { matrix_cov_from_corr(R, range_of({{1.0, "x"}})); }),
              "Input stdevs must be in one row or one column");
    EXPECT_EQ(failure_of([&] { matrix_cov_from_corr(R, left_out); }), "Input stdevs must be in one row or one column");
    EXPECT_EQ(failure_of([] { matrix_cov_from_corr(range_of({{1.0, 2.0}}), one(1.0)); }),
              "Input correlation matrix must be square matrix");
}

// The result is a column of the diagonal's square roots; a negative variance gives NaN instead of
// failing.
TEST(MatrixStdevFromCov, Diagonal) {
    CellMatrix r = matrix_stdev_from_cov(range_of({{4.0, 1.0}, {1.0, 9.0}}));
    EXPECT_EQ(cells(r), (cell_grid{{2.0}, {3.0}}));
    EXPECT_FALSE(r.widening());
    EXPECT_TRUE(std::isnan(matrix_stdev_from_cov(one(-4.0))(0, 0).NumericValue()));
    EXPECT_EQ(failure_of([] { matrix_stdev_from_cov(range_of({{1.0, 2.0}})); }),
              "Input covariance matrix must be square matrix");
}

// The correlation and the stdevs rebuild the covariance to within 1e-15 per entry.
TEST(CovConversions, RoundTrip) {
    CellMatrix S = range_of({{4.0, 1.2, -0.6}, {1.2, 2.25, 0.3}, {-0.6, 0.3, 1.0}});
    CellMatrix back = matrix_cov_from_corr(matrix_corr_from_cov(S), matrix_stdev_from_cov(S));
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j) EXPECT_NEAR(back(i, j).NumericValue(), S(i, j).NumericValue(), 1e-15);
}

}  // namespace

// A result whose size follows from the arguments is held to the sheet before it is made: an
// identity or a diagonal of 16385 would first be 2 GB of numbers. The arguments speak first.
TEST(MatrixSheetLimits, GeneratorsAndReshapesBeyondTheSheetAreRefusedFirst) {
    // Builds a rows x cols table of ones.
    auto ones = [](std::size_t rows, std::size_t cols) {
        return CellMatrix::FromNumbers(rows, cols, std::vector<double>(rows * cols, 1.0));
    };
    const CellMatrix pair = range_of({{1.0, 2.0}});
    // Results past 1048576 rows or 16384 columns are refused with their dimensions, such as 3 x
    // 20000 from 1x200 by 3x100, or 1048578 from stacking 524289 rows of two. A bad orientation
    // and a negative numCols are reported although their results would also be too large.
    const struct {
        std::function<CellMatrix()> call;
        std::string message;
    } cases[] = {
        {[&] { return matrix_I(one(16385.0)); }, result_too_large_message(16385, 16385)},
        {[&] { return matrix_I(one(2147483647.0)); }, result_too_large_message(2147483647, 2147483647)},
        {[&] { return matrix_diag(ones(16385, 1)); }, result_too_large_message(16385, 16385)},
        {[&] { return matrix_directprod(ones(1048576, 1), ones(2, 1)); }, result_too_large_message(2097152, 1)},
        {[&] { return matrix_directprod(ones(1, 200), ones(3, 100)); }, result_too_large_message(3, 20000)},
        {[&] { return matrix_t(ones(16385, 1)); }, result_too_large_message(1, 16385)},
        {[&] { return matrix_to_vector(ones(524289, 2), left_out); }, result_too_large_message(1048578, 1)},
        {[&] { return matrix_from_vector(one(1.0), one(1048577.0), left_out, left_out); },
         result_too_large_message(1048577, 1)},
        {[&] { return matrix_from_vector(pair, one(2.0), one(16385.0), left_out); }, result_too_large_message(2, 16385)},
        {[&] { return matrix_to_vector(ones(524289, 2), one("diag")); }, "Input byRowOrCol must be ROW or COL"},
        {[&] { return matrix_from_vector(pair, one(1048577.0), one(-1.0), left_out); },
         "Input numCols must be a positive integer"},
        {[&] { return matrix_directprod(ones(1048576, 1), one("a")); }, k_non_number},
    };
    for (const auto& c : cases) EXPECT_EQ(failure_of(c.call), c.message);

    // Exactly the sheet's height or width still answers.
    const CellMatrix tallest = matrix_directprod(ones(1024, 1), ones(1024, 1));
    EXPECT_EQ(tallest.RowsInStructure(), 1048576u);
    EXPECT_EQ(tallest(1048575, 0), CellValue(1.0));
    // A single column transposed into exactly 16384 columns is still allowed.
    EXPECT_EQ(matrix_t(ones(16384, 1)).ColumnsInStructure(), 16384u);
    EXPECT_EQ(matrix_to_vector(ones(524288, 2), left_out).RowsInStructure(), 1048576u);
    EXPECT_EQ(matrix_from_vector(pair, one(1.0), one(16384.0), left_out).ColumnsInStructure(), 16384u);
}
