// The worksheet functions of the decompositions: table layouts cell by cell, caller-fill switches,
// one-cell failure results and the messages.
#include <gtest/gtest.h>

#include <cmath>

#include "core/sheet_limits.h"
#include "matrix/decomposition_functions.h"
#include "tests/addin/range_builder.h"

using namespace velquor;

namespace {
// The message expected whenever a cell that has to be a number is text, empty or boolean; it is
// shared by every conversion failure below, whichever function or argument hits it.
const char* const k_not_number = "non number cell asked to be a number";

// Copies row i over every structure column, empty cells included, so that a whole row can be
// compared with one vector literal written with E.
std::vector<CellValue> row_of(const CellMatrix& m, std::size_t i) {
    std::vector<CellValue> row;
    for (std::size_t j = 0; j < m.ColumnsInStructure(); ++j) row.push_back(m(i, j));
    return row;
}
double number(const CellMatrix& m, std::size_t i, std::size_t j) { return m(i, j).NumericValue(); }
}  // namespace

// A is 2 x 3, so the table is 2 + max(2, 3) = 5 rows (title, labels, three data rows) and 3 + 3 +
// 3 columns plus 2 separators.
TEST(MatrixSvd, LaysOutUWAndVSideBySide) {
    // The rows of A are orthogonal with norms 3 and sqrt(5), so those are its singular values;
    // rank 2 with three columns leaves a third value of 0, and they come largest first.
    const CellMatrix t = matrix_svd(range_of({{1.0, 0.0, 2.0}, {0.0, 3.0, 0.0}}));
    ASSERT_EQ(t.RowsInStructure(), 5u);
    ASSERT_EQ(t.ColumnsInStructure(), 11u);
    EXPECT_TRUE(t.widening());
    EXPECT_EQ(row_of(t, 0), (std::vector<CellValue>{"A = U W V^T", E, E, E, E, E, E, E, E, E, E}));
    EXPECT_EQ(row_of(t, 1), (std::vector<CellValue>{"U", E, E, E, "W", E, E, E, "V", E, E}));
    // Singular values 3, sqrt(5), 0 on W's diagonal, zeros elsewhere in W.
    EXPECT_DOUBLE_EQ(number(t, 2, 4), 3.0);
    EXPECT_DOUBLE_EQ(number(t, 3, 5), std::sqrt(5.0));
    // The zero singular value is met only up to rounding, hence a tolerance where the other two
    // compare exactly.
    EXPECT_NEAR(number(t, 4, 6), 0.0, 1e-15);
    // The off-diagonal cells of W are exact zeros, not just small numbers.
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j)
            if (i != j) EXPECT_EQ(t(2 + i, 4 + j), CellValue(0.0));
    // Empty separator columns, and no U below its two rows.
    for (std::size_t i = 2; i < 5; ++i) {
        // Columns 3 and 7 separate the blocks; column 8 starts V, which is 3 x 3 and so fills
        // every data row.
        EXPECT_TRUE(t(i, 3).IsEmpty());
        EXPECT_TRUE(t(i, 7).IsEmpty());
        EXPECT_TRUE(t(i, 8).IsANumber());
    }
    // U has only A's two rows, so its cells in the last data row stay empty.
    for (std::size_t j = 0; j < 3; ++j) EXPECT_TRUE(t(4, j).IsEmpty());
    EXPECT_EQ(failure_of([] { matrix_svd(range_of({{1.0, "x"}})); }), k_not_number);
    // A single empty cell counts here as a non-number, while matrix_eigen reports the same input
    // as empty.
    EXPECT_EQ(failure_of([] { matrix_svd(range_of({{E}})); }), k_not_number);
}

TEST(MatrixPinvAndSolver, TablesAndTheirCallerFill) {
    // For the column (3, 4), A^T A = 25, so the pseudo-inverse is A^T / 25 = (0.12, 0.16), laid
    // out n x m = 1 x 2.
    const CellMatrix p = matrix_pinv(range_of({{3.0}, {4.0}}));
    ASSERT_EQ(p.RowsInStructure(), 1u);
    ASSERT_EQ(p.ColumnsInStructure(), 2u);
    EXPECT_FALSE(p.widening());
    EXPECT_NEAR(number(p, 0, 0), 0.12, 1e-16);
    EXPECT_NEAR(number(p, 0, 1), 0.16, 1e-16);

    // With A = diag(2, 4), each column of B is divided row by row: (2/2, 8/4) = (1, 2) and (4/2,
    // 4/4) = (2, 1).
    const CellMatrix x = matrix_solver(range_of({{2.0, 0.0}, {0.0, 4.0}}), range_of({{2.0, 4.0}, {8.0, 4.0}}));
    ASSERT_EQ(x.RowsInStructure(), 2u);
    ASSERT_EQ(x.ColumnsInStructure(), 2u);
    EXPECT_TRUE(x.widening());
    EXPECT_NEAR(number(x, 0, 0), 1.0, 1e-15);
    EXPECT_NEAR(number(x, 1, 0), 2.0, 1e-15);
    EXPECT_NEAR(number(x, 0, 1), 2.0, 1e-15);
    EXPECT_NEAR(number(x, 1, 1), 1.0, 1e-15);
    // A tall A: the least-squares mean.
    const CellMatrix mean = matrix_solver(range_of({{1.0}, {1.0}, {1.0}}), range_of({{1.0}, {2.0}, {3.0}}));
    // The result has as many rows as A has columns, here one.
    ASSERT_EQ(mean.RowsInStructure(), 1u);
    EXPECT_NEAR(number(mean, 0, 0), 2.0, 1e-15);
    // A wide A: the solution of smallest norm.
    const CellMatrix wide = matrix_solver(range_of({{1.0, 1.0}}), range_of({{2.0}}));
    // x1 + x2 = 2 has many solutions; (1, 1) is the one of least norm.
    EXPECT_NEAR(number(wide, 0, 0), 1.0, 1e-15);
    EXPECT_NEAR(number(wide, 1, 0), 1.0, 1e-15);
}

TEST(MatrixPinvAndSolver, Failures) {
    const CellMatrix a = range_of({{2.0, 0.0}, {0.0, 4.0}});
    // A has two rows and B three.
    EXPECT_EQ(failure_of([&] { matrix_solver(a, range_of({{1.0}, {2.0}, {3.0}})); }),
              "The numbers of rows of matrix A and matrix B must be the same");
    // A is read first: its fault wins over B's.
    EXPECT_EQ(failure_of([] { matrix_solver(range_of({{"a"}}), range_of({{1.0}, {2.0}})); }), k_not_number);
    // Once the shapes agree, a bad cell in B gives the same conversion message.
    EXPECT_EQ(failure_of([&] { matrix_solver(a, range_of({{1.0}, {"b"}})); }), k_not_number);
    // A boolean cell is rejected as well; it is not read as 1.
    EXPECT_EQ(failure_of([] { matrix_pinv(range_of({{true}})); }), k_not_number);
}

// The table is n + 1 rows and n + 2 columns: the eigenvalue column, one empty separator, then n
// eigenvector columns.
TEST(MatrixSymEigen, Layout) {
    const CellMatrix one = matrix_sym_eigen(range_of({{4.0}}));
    ASSERT_EQ(one.RowsInStructure(), 2u);
    ASSERT_EQ(one.ColumnsInStructure(), 3u);
    EXPECT_EQ(row_of(one, 0), (std::vector<CellValue>{"eigenvalues", E, "eigenvectors in columns"}));
    EXPECT_EQ(row_of(one, 1), (std::vector<CellValue>{4.0, E, 1.0}));

    // The eigenvalues 3 and 1 come largest first; their vectors are (h, h) and (h, -h), with h =
    // 1/sqrt(2).
    const CellMatrix two = matrix_sym_eigen(range_of({{2.0, 1.0}, {1.0, 2.0}}));
    ASSERT_EQ(two.RowsInStructure(), 3u);
    ASSERT_EQ(two.ColumnsInStructure(), 4u);
    const double h = 1.0 / std::sqrt(2.0);
    EXPECT_NEAR(number(two, 1, 0), 3.0, 1e-15);
    EXPECT_NEAR(number(two, 2, 0), 1.0, 1e-15);
    EXPECT_TRUE(two(1, 1).IsEmpty());
    EXPECT_NEAR(number(two, 1, 2), h, 1e-15);
    EXPECT_NEAR(number(two, 2, 2), h, 1e-15);
    EXPECT_NEAR(number(two, 1, 3), h, 1e-15);
    EXPECT_NEAR(number(two, 2, 3), -h, 1e-15);
}

TEST(MatrixSymEigen, Failures) {
    EXPECT_EQ(failure_of([] { matrix_sym_eigen(range_of({{1.0, 2.0, 3.0}, {4.0, 5.0, 6.0}})); }),
              "Input matrix must be a square matrix");
    // The conversion comes before the shape test.
    EXPECT_EQ(failure_of([] { matrix_sym_eigen(range_of({{1.0, "x", 3.0}})); }), k_not_number);
    // The off-diagonal entries 2 and 3 differ, so the symmetry test fails.
    EXPECT_EQ(failure_of([] { matrix_sym_eigen(range_of({{1.0, 2.0}, {3.0, 1.0}})); }), "The matrix must be symmetric");
    EXPECT_EQ(failure_of([] { matrix_sym_eigen(CellMatrix(0, 0)); }), "Input matrix is empty");
}

// The table is n + 2 rows and n + 3 columns: real and imaginary parts of each eigenvalue, a
// separator, then one column per eigenvalue labelled by the part it holds.
TEST(MatrixEigen, Layouts) {
    const CellMatrix one = matrix_eigen(range_of({{-2.5}}));
    ASSERT_EQ(one.RowsInStructure(), 3u);
    ASSERT_EQ(one.ColumnsInStructure(), 4u);
    EXPECT_EQ(row_of(one, 0), (std::vector<CellValue>{"Eigenvalues", E, E, "Eigenvectors in columns"}));
    EXPECT_EQ(row_of(one, 1), (std::vector<CellValue>{"Real part", "Imag part", E, "Real part"}));
    EXPECT_EQ(row_of(one, 2), (std::vector<CellValue>{-2.5, 0.0, E, 1.0}));

    // The eigenvalues are +i then -i. Their pair of vector columns holds the real and imaginary
    // parts of the vector of +i, (1, 0) + i (0, -1) = (1, -i).
    const CellMatrix rotation = matrix_eigen(range_of({{0.0, -1.0}, {1.0, 0.0}}));
    ASSERT_EQ(rotation.RowsInStructure(), 4u);
    ASSERT_EQ(rotation.ColumnsInStructure(), 5u);
    EXPECT_EQ(row_of(rotation, 0), (std::vector<CellValue>{"Eigenvalues", E, E, "Eigenvectors in columns", E}));
    EXPECT_EQ(row_of(rotation, 1), (std::vector<CellValue>{"Real part", "Imag part", E, "Real part", "Imag part"}));
    EXPECT_EQ(row_of(rotation, 2), (std::vector<CellValue>{0.0, 1.0, E, 1.0, 0.0}));
    EXPECT_EQ(row_of(rotation, 3), (std::vector<CellValue>{0.0, -1.0, E, 0.0, -1.0}));

    // The eigenvalues -1 and -2 are real, so both vector columns are labelled as real parts. The
    // vectors (1, -1) and (-0.5, 1) are scaled so that their largest component is 1.
    const CellMatrix real = matrix_eigen(range_of({{0.0, 1.0}, {-2.0, -3.0}}));
    EXPECT_EQ(row_of(real, 1), (std::vector<CellValue>{"Real part", "Imag part", E, "Real part", "Real part"}));
    EXPECT_NEAR(number(real, 2, 0), -1.0, 1e-15);
    EXPECT_NEAR(number(real, 3, 0), -2.0, 1e-15);
    EXPECT_NEAR(number(real, 2, 3), 1.0, 1e-15);
    EXPECT_NEAR(number(real, 3, 3), -1.0, 1e-15);
    EXPECT_NEAR(number(real, 2, 4), -0.5, 1e-15);
    EXPECT_NEAR(number(real, 3, 4), 1.0, 1e-15);
}

TEST(MatrixEigen, FailureIsAOneCellResultAndMessagesForBadInput) {
    // A solver failure comes back as a one-cell text result rather than as a thrown message.
    const CellMatrix failed = matrix_eigen(range_of({{0.0, 0.0}, {0.0, 0.0}}));
    ASSERT_EQ(failed.RowsInStructure(), 1u);
    ASSERT_EQ(failed.ColumnsInStructure(), 1u);
    EXPECT_EQ(failed(0, 0), CellValue("matrix_eigen failed"));
    EXPECT_EQ(failure_of([] { matrix_eigen(range_of({{E}})); }), "Input matrix is empty");
    EXPECT_EQ(failure_of([] { matrix_eigen(CellMatrix(0, 0)); }), "Input matrix is empty");
    EXPECT_EQ(failure_of([] { matrix_eigen(range_of({{1.0, 2.0, 3.0}, {4.0, 5.0, 6.0}})); }),
              "Input matrix must be a square matrix");
    EXPECT_EQ(failure_of([] { matrix_eigen(range_of({{1.0, E}, {3.0, 4.0}})); }), k_not_number);
}

// The tables follow from the argument's shape and are held to the sheet before the decomposition:
// U, W and V side by side take 3 n + 2 columns, the inverse of an m x n matrix is n x m.
TEST(MatrixDecompositionSheetLimits, TablesBeyondTheSheetAreRefusedBeforeTheWork) {
    auto ones = [](std::size_t rows, std::size_t cols) {
        return CellMatrix::FromNumbers(rows, cols, std::vector<double>(rows * cols, 1.0));
    };
    // 3 * 5461 + 2 = 16385 columns and 2 + 5461 = 5463 rows.
    EXPECT_EQ(failure_of([&] { matrix_svd(ones(1, 5461)); }), result_too_large_message(5463, 16385));
    // 2 + 1048575 = 1048577 rows; a width of one gives 3 * 1 + 2 = 5 columns.
    EXPECT_EQ(failure_of([&] { matrix_svd(ones(1048575, 1)); }), result_too_large_message(1048577, 5));
    // The transpose shape of a 16385 x 1 input is 1 x 16385.
    EXPECT_EQ(failure_of([&] { matrix_pinv(ones(16385, 1)); }), result_too_large_message(1, 16385));
    EXPECT_EQ(failure_of([&] { matrix_pinv(ones(1048576, 2)); }), result_too_large_message(2, 1048576));

    // The widest that fits still answers: the inverse of a column of ones is the row of 1 / 16384.
    const CellMatrix widest = matrix_pinv(ones(16384, 1));
    ASSERT_EQ(widest.ColumnsInStructure(), 16384u);
    // The pseudo-inverse of a column of 16384 ones is its transpose over 16384, so each cell times
    // 16384 is 1.
    EXPECT_NEAR(number(widest, 0, 16383) * 16384, 1.0, 1e-13);
}
