// The worksheet functions of complex matrices, QR, Schur, the solvers, covariance, distances and
// pole placement: layouts cell by cell, caller-fill switches, one-cell failures and messages.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/sheet_limits.h"
#include "matrix/matrix_ii_functions.h"
#include "tests/matrix/ii/table_checks.h"

using namespace velquor;


// A 1 x 1 QR gives the smallest table: a title row, a row of block labels, then one row per matrix
// row, with Q and R side by side and one blank column between them, hence 3 x 3.
TEST(MatrixQrFunctions, TableLayouts) {
    const CellMatrix t = matrix_QR(range_of({{4.0}}));
    ASSERT_EQ(t.RowsInStructure(), 3u);
    ASSERT_EQ(t.ColumnsInStructure(), 3u);
    EXPECT_EQ(row_of(t, 0), (std::vector<CellValue>{"A = Q R", E, E}));
    EXPECT_EQ(row_of(t, 1), (std::vector<CellValue>{"Q", E, "R"}));
    EXPECT_EQ(row_of(t, 2), (std::vector<CellValue>{1.0, E, 4.0}));
    // The QR table sets the widening flag; the covariance and distance results further down leave
    // it unset when they are bare numbers.
    EXPECT_TRUE(t.widening());

    // The input is A = diag(i, 1). Four 2-column blocks, with a blank column after each of the
    // first three, give 2 + 1 + 2 + 1 + 2 + 1 + 2 = 11 columns; the title and label rows plus 2
    // matrix rows give 4 rows.
    const CellMatrix c = matrix_complex_QR(range_of({{0.0, 0.0}, {0.0, 1.0}}), range_of({{1.0, 0.0}, {0.0, 0.0}}));
    ASSERT_EQ(c.RowsInStructure(), 4u);
    ASSERT_EQ(c.ColumnsInStructure(), 11u);
    EXPECT_EQ(row_of(c, 1), (std::vector<CellValue>{"Q real", E, E, "Q imag", E, E, "R real", E, E, "R imag", E}));
    EXPECT_NEAR(number(c, 2, 9), -1.0, 1e-15);  // R(0, 0) = -i
    // The R real block starts at column 6, so cell (3, 7) is the real part of R(1, 1).
    EXPECT_NEAR(number(c, 3, 7), 1.0, 1e-15);
}

TEST(MatrixComplexFunctions, PseudoInverseEigenAndSchurTables) {
    const CellMatrix p = matrix_complex_pinv(range_of({{0.0}}), range_of({{1.0}}));  // 1 / i = -i
    // Each part takes as many columns as the inverse has, here 1, with one blank column between
    // the parts.
    EXPECT_EQ(row_of(p, 0), (std::vector<CellValue>{"Real part", E, "Imag part"}));
    EXPECT_NEAR(number(p, 1, 0), 0.0, 1e-16);
    EXPECT_NEAR(number(p, 1, 2), -1.0, 1e-15);
    // The pseudo-inverse of a 2 x 3 matrix is 3 x 2. One label row over 3 rows gives 4 rows, and 2
    // + 1 + 2 = 5 columns, so the imaginary block starts at column 3.
    const CellMatrix wide = matrix_complex_pinv(range_of({{1.0, 2.0, 3.0}, {4.0, 5.0, 6.0}}),
                                                range_of({{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}}));
    EXPECT_EQ(wide.RowsInStructure(), 4u);
    EXPECT_EQ(wide.ColumnsInStructure(), 5u);
    EXPECT_EQ(wide(0, 3), CellValue("Imag part"));

    // The 1 x 1 complex matrix 2 - i has that value as its only eigenvalue and 1 as its
    // eigenvector. The eigenvalue's real and imaginary parts take two columns, a blank column
    // follows, then the eigenvectors' parts.
    const CellMatrix e = matrix_complex_eigen(range_of({{2.0}}), range_of({{-1.0}}));
    ASSERT_EQ(e.RowsInStructure(), 3u);
    ASSERT_EQ(e.ColumnsInStructure(), 5u);
    EXPECT_EQ(row_of(e, 0), (std::vector<CellValue>{"Eigenvalues", E, E, "Eigenvectors in columns", E}));
    EXPECT_EQ(row_of(e, 1), (std::vector<CellValue>{"Real part", "Imag part", E, "Real part", "Imag part"}));
    EXPECT_NEAR(number(e, 2, 0), 2.0, 1e-14);
    EXPECT_NEAR(number(e, 2, 1), -1.0, 1e-14);
    EXPECT_EQ(number(e, 2, 3), 1.0);
    // An all-zero 1 x 1 matrix answers with a table whose first row is the single failure cell,
    // not with an exception.
    EXPECT_EQ(row_of(matrix_complex_eigen(range_of({{0.0}}), range_of({{0.0}})), 0),
              (std::vector<CellValue>{"matrix_complex_eigen failed"}));

    // Four 1-column blocks with three blank columns between them give 7 columns; R's real block
    // sits at column 4.
    const CellMatrix s = matrix_Schur(range_of({{5.0}}));
    ASSERT_EQ(s.RowsInStructure(), 3u);
    ASSERT_EQ(s.ColumnsInStructure(), 7u);
    EXPECT_EQ(row_of(s, 0), (std::vector<CellValue>{"A = Q R Q^H", E, E, E, E, E, E}));
    EXPECT_EQ(row_of(s, 1), (std::vector<CellValue>{"Q real", E, "Q imag", E, "R real", E, "R imag"}));
    EXPECT_NEAR(number(s, 2, 4), 5.0, 1e-14);
    // A defective complex matrix and an all-zero one answer in one cell.
    const CellMatrix zeros = range_of({{0.0, 0.0}, {0.0, 0.0}});
    EXPECT_EQ(row_of(matrix_complex_Schur(range_of({{1.0, 1.0}, {0.0, 1.0}}), zeros), 0),
              (std::vector<CellValue>{"matrix_Schur failed"}));
    EXPECT_EQ(row_of(matrix_Schur(zeros), 0), (std::vector<CellValue>{"matrix_Schur failed"}));
}

// The expected messages fix the order of the checks: emptiness of the real part, then of the
// imaginary part, then the shapes, then the conversion of cells to numbers.
TEST(MatrixComplexFunctions, ArgumentMessagesInOrder) {
    const CellMatrix sq = range_of({{1.0, 2.0}, {3.0, 4.0}}), wide = range_of({{1.0, 2.0, 3.0}}),
                     text = range_of({{1.0, "a"}, {3.0, 4.0}}), empty = range_of({{E}});
    const std::string real_empty = "Real part of an input complex matrix is empty",
                      imag_empty = "Imaginary part of an input complex matrix is empty",
                      real_square = "Real part of an input complex matrix must be a square matrix",
                      same_size = "Imaginary part of an input complex matrix must have the same size as the real part",
                      same_dim = "Imaginary part of an input complex matrix must have the same dimension as real part";
    // The pseudo-inverse and eigen routines word the shape mismatch as "same dimension", QR and
    // Schur as "same size". matrix_complex_QR(wide, wide) shows that the real part's squareness is
    // tested before the two parts are compared.
    expect_failures({
        {[&] { matrix_complex_pinv(empty, sq); }, real_empty},
        {[&] { matrix_complex_pinv(sq, empty); }, imag_empty},
        {[&] { matrix_complex_pinv(sq, wide); }, same_dim},
        {[&] { matrix_complex_pinv(sq, text); }, k_not_number},
        {[&] { matrix_complex_QR(empty, empty); }, real_empty},
        {[&] { matrix_complex_QR(wide, wide); }, real_square},
        {[&] { matrix_complex_QR(sq, wide); }, same_size},
        {[&] { matrix_complex_eigen(sq, wide); }, same_dim},
        {[&] { matrix_complex_Schur(sq, empty); }, imag_empty},
        {[&] { matrix_complex_Schur(text, sq); }, k_not_number},
        // The imaginary part's shape is tested before its cells are read.
        {[&] { matrix_complex_Schur(sq, range_of({{"a"}})); }, same_size},
        {[&] { matrix_QR(range_of({{1.0, 2.0}})); }, "Input matrix must be a square matrix"},
        {[&] { matrix_QR(range_of({{1.0, "a"}})); }, k_not_number},
        {[&] { matrix_Schur(empty); }, "Input matrix is empty"},
        {[&] { matrix_Schur(wide); }, "Input matrix must be a square matrix"},
    });
}

// For 1 x 1 inputs the Sylvester equation a x + x b = c is 2 x + 3 x = 10, so x = 2.
TEST(MatrixSolverFunctions, ResultsAndMessages) {
    const CellMatrix x = matrix_Sylvester_solver(range_of({{2.0}}), range_of({{3.0}}), range_of({{10.0}}));
    EXPECT_EQ(row_of(x, 0), (std::vector<CellValue>{2.0}));
    // Only the cells of each band are read: the text below the off-diagonal bands is ignored.
    const CellMatrix t = matrix_tridiagonal_solver(range_of({{-1.0, 2.0, -1.0}, {-1.0, 2.0, -1.0}, {"x", 2.0, "y"}}),
                                                   range_of({{1.0, 9.0}, {0.0, 9.0}, {1.0, 9.0}}));
    // A's columns are the band below the diagonal, the diagonal and the band above. With right
    // side (1, 0, 1) the answer is (1, 1, 1), and the right side's second column of 9s produces no
    // column in the answer.
    ASSERT_EQ(t.RowsInStructure(), 3u);
    ASSERT_EQ(t.ColumnsInStructure(), 1u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(number(t, i, 0), 1.0, 1e-15);
    // With one row, 4 x = 2 gives 0.5, and the text in both off-diagonal cells is never read.
    EXPECT_EQ(row_of(matrix_tridiagonal_solver(range_of({{"a", 4.0, "b"}}), range_of({{2.0}})), 0),
              (std::vector<CellValue>{0.5}));
    // The five columns hold two bands below the diagonal, the diagonal and two bands above. With
    // only the diagonal set to 1, the answer is the right side (3, 4, 5).
    const CellMatrix p = matrix_pentadiagonal_solver(
        range_of({{0.0, 0.0, 1.0, 0.0, 0.0}, {0.0, 0.0, 1.0, 0.0, 0.0}, {E, E, 1.0, E, E}}),
        range_of({{3.0}, {4.0}, {5.0}}));
    EXPECT_EQ(number(p, 0, 0), 3.0);
    EXPECT_EQ(number(p, 2, 0), 5.0);

    // A 1 x 2 A that also holds text is refused for its shape, so squareness is checked before
    // conversion. A zero in the only diagonal cell gives the "rewrite equations" message. One or
    // two rows are too few for the pentadiagonal solver.
    const CellMatrix sq = range_of({{1.0, 2.0}, {3.0, 4.0}}), row = range_of({{1.0, 2.0}});
    expect_failures({
        {[&] { matrix_Sylvester_solver(row, sq, sq); }, "The input matrix A must be a square matrix"},
        {[&] { matrix_Sylvester_solver(sq, row, sq); }, "The input matrix B must be a square matrix"},
        {[&] { matrix_Sylvester_solver(sq, sq, range_of({{1.0, 2.0}, {3.0, 4.0}, {5.0, 6.0}})); },
         "The number of rows of the input matrix A must be the same as the number of rows of the input matrix C"},
        {[&] { matrix_Sylvester_solver(sq, range_of({{1.0}}), sq); },
         "The number of columns of the input matrix B must be the same as the number of columns of the input "
         "matrix C"},
        {[&] { matrix_Sylvester_solver(range_of({{"a", 1.0}}), sq, sq); }, "The input matrix A must be a square matrix"},
        {[&] { matrix_Sylvester_solver(range_of({{E}}), range_of({{1.0}}), range_of({{1.0}})); }, k_not_number},
        {[&] { matrix_tridiagonal_solver(sq, sq); }, "The input A must have 3 columns"},
        {[&] { matrix_tridiagonal_solver(range_of({{1.0, 2.0, 3.0}}), sq); }, "The inputs A and B must have the same rows"},
        {[&] { matrix_tridiagonal_solver(range_of({{E, 0.0, E}}), range_of({{1.0}})); },
         "tridiagonalMatrixSolver failed: rewrite equations"},
        {[&] { matrix_pentadiagonal_solver(sq, sq); }, "The input A must have 5 columns"},
        {[&] { matrix_pentadiagonal_solver(range_of({{1.0, 1.0, 1.0, 1.0, 1.0}}), range_of({{1.0}})); },
         "The dimension of a pentagonal must be larger than or equal to 3"},
        {[&] { matrix_pentadiagonal_solver(range_of({{1.0, 1.0, 1.0, 1.0, 1.0}, {1.0, 1.0, 1.0, 1.0, 1.0}}), sq); },
         "The dimension of a pentagonal must be larger than or equal to 3"},
    });
}

// matrix_cov divides by the number of rows. The columns (1, 3) and (2, 6) have means 2 and 4, so
// the variances are 1 and 4 and the covariance is (-1 · -2 + 1 · 2) / 2 = 2; row 1 of the result
// is {2, 4}.
TEST(MatrixCovFunctions, HeadersTitlesAndCallerFill) {
    const CellMatrix bare = matrix_cov(range_of({{1.0, 2.0}, {3.0, 6.0}}));
    EXPECT_FALSE(bare.widening());
    EXPECT_EQ(row_of(bare, 1), (std::vector<CellValue>{2.0, 4.0}));
    // A first row of text becomes the labels, trimmed of blanks, across the top and down the side,
    // with "Cov" in the corner. The labelled table sets the widening flag.
    const CellMatrix named = matrix_cov(range_of({{" a ", "b"}, {1.0, 2.0}, {3.0, 6.0}}));
    EXPECT_TRUE(named.widening());
    EXPECT_EQ(row_of(named, 0), (std::vector<CellValue>{"Cov", "a", "b"}));
    EXPECT_EQ(row_of(named, 1), (std::vector<CellValue>{"a", 1.0, 2.0}));
    EXPECT_EQ(row_of(named, 2), (std::vector<CellValue>{"b", 2.0, 4.0}));
    // Below a header an empty cell counts as 0.
    EXPECT_EQ(row_of(matrix_corr(range_of({{"a", "b"}, {1.0, 5.0}, {3.0, E}})), 0),
              (std::vector<CellValue>{"Corr", "a", "b"}));
    // The second column is constant, so its correlation with the first is given as 0.
    EXPECT_EQ(row_of(matrix_corr(range_of({{1.0, 5.0}, {3.0, 5.0}})), 0), (std::vector<CellValue>{1.0, 0.0}));

    // An empty p selects the Euclidean distance, which is 5 between (0, 0) and (3, 4).
    const CellMatrix d = matrix_distance(range_of({{0.0, 0.0}, {3.0, 4.0}}), range_of({{E}}));
    EXPECT_FALSE(d.widening());
    EXPECT_EQ(row_of(d, 0), (std::vector<CellValue>{0.0, 5.0}));
    // Unlike matrix_cov, matrix_distance takes a first row that mixes text and a number as a
    // header, leaving the data (0, 0) and (3, 4). The distance name is matched without regard to
    // case, and the Manhattan distance is 3 + 4 = 7.
    const CellMatrix dh = matrix_distance(range_of({{"x", 1.0}, {0.0, 0.0}, {3.0, 4.0}}), range_of({{"mAnHaTtAn"}}));
    EXPECT_TRUE(dh.widening());
    EXPECT_EQ(row_of(dh, 1), (std::vector<CellValue>{7.0, 0.0}));
    // Chebyshev takes the largest coordinate gap, max(3, 4) = 4. A numeric p of 1 is the Minkowski
    // distance of power 1, the same 7 as Manhattan.
    EXPECT_EQ(number(matrix_distance(range_of({{0.0, 0.0}, {3.0, 4.0}}), range_of({{"Chebyshev"}})), 0, 1), 4.0);
    EXPECT_EQ(number(matrix_distance(range_of({{0.0, 0.0}, {3.0, 4.0}}), range_of({{1.0}})), 0, 1), 7.0);

    const std::string name_message =
        "Input p is a number for the power of the Minkowski distance or a name of distance (\"Euclidean\", "
        "\"Manhattan\", or \"Chebyshev\")";
    const CellMatrix data = range_of({{0.0, 0.0}, {3.0, 4.0}});
    // A single empty cell is neither all numbers nor all strings, and a header with no rows under
    // it is an empty table. The name " Euclidean" fails because of its leading blank, although
    // header names are trimmed. A boolean p is neither a number nor a name.
    expect_failures({
        {[] { matrix_cov(CellMatrix()); }, "Input data is empty"},
        {[] { matrix_cov(range_of({{E}})); }, "The first row must be all numbers or all strings"},
        {[] { matrix_corr(range_of({{"a", 1.0}, {1.0, 2.0}})); }, "The first row must be all numbers or all strings"},
        {[] { matrix_cov(range_of({{1.0, 2.0}, {E, 2.0}})); }, k_not_number},
        {[] { matrix_cov(range_of({{"a", "b"}})); }, "Input data table is empty"},
        {[] { matrix_distance(range_of({{E}}), range_of({{E}})); }, "Input data is empty"},
        {[] { matrix_distance(range_of({{"a", 1.0}}), range_of({{E}})); }, "Input data table is empty"},
        {[&] { matrix_distance(data, range_of({{1.0, 2.0}})); }, "Input p must be in a cell"},
        {[&] { matrix_distance(data, range_of({{0.5}})); },
         "Input p of the power of the Minkowski must be larger than or equal to 1"},
        {[&] { matrix_distance(data, range_of({{" Euclidean"}})); }, name_message},
        {[&] { matrix_distance(data, range_of({{true}})); }, name_message},
        // The data is converted before the power is read.
        {[&] { matrix_distance(range_of({{1.0, "a"}}), range_of({{0.5}})); }, k_not_number},
    });
}

// This is the double integrator with poles -1 ± i, given as a real column and an imaginary column.
// Its characteristic polynomial s^2 gives c = (0, 0), and the wanted (s + 1)^2 + 1 = s^2 + 2 s + 2
// gives a = (2, 2); the gains in row 21 are (2, 2).
TEST(PolePlacementFunction, ReportLayoutAndChecks) {
    const CellMatrix t = pole_placement(range_of({{0.0, 1.0}, {0.0, 0.0}}), range_of({{0.0}, {1.0}}),
                                        range_of({{-1.0, 1.0}, {-1.0, -1.0}}));
    ASSERT_EQ(t.RowsInStructure(), 22u);
    ASSERT_EQ(t.ColumnsInStructure(), 4u);
    EXPECT_EQ(t(0, 0), CellValue("Pole placement"));
    EXPECT_EQ(t(4, 0), CellValue("Eigenvalues of A"));
    EXPECT_EQ(row_of(t, 5), (std::vector<CellValue>{"Real part", "Imag part", E, E}));
    EXPECT_EQ(t(10, 0), CellValue("The coefficients of characteristic polynomial: c"));
    EXPECT_EQ(t(10, 3), CellValue(1.0));
    EXPECT_EQ(row_of(t, 14), (std::vector<CellValue>{-1.0, 1.0, E, E}));  // the poles as given
    EXPECT_EQ(t(18, 0), CellValue("The coefficients of characteristic polynomial: a"));
    EXPECT_EQ(t(20, 0), CellValue("The gains K"));
    EXPECT_NEAR(number(t, 21, 0), 2.0, 1e-14);
    EXPECT_NEAR(number(t, 21, 1), 2.0, 1e-14);
    // Three states, with B given as one row, give a report of 24 rows, two more than the 22 for
    // two states.
    EXPECT_EQ(pole_placement(range_of({{1.0, 0.0, 0.0}, {0.0, 2.0, 0.0}, {0.0, 0.0, 3.0}}),
                             range_of({{1.0, 1.0, 1.0}}), range_of({{-1.0}, {-2.0}, {-3.0}}))
                  .RowsInStructure(),
              24u);
    // An uncontrollable pair still gives a report.
    EXPECT_EQ(pole_placement(range_of({{1.0, 0.0}, {0.0, 1.0}}), range_of({{1.0, 0.0}}), range_of({{-1.0}, {-2.0}}))
                  .RowsInStructure(),
              22u);

    // A 2 x 2 B is not a vector, and three pole columns are neither real nor complex. Three rows
    // of B, or 3 poles, do not match A's 2 rows. A 2 x 3 A passes the row checks against the 2-row
    // B and poles, and is then refused as not square. An all-zero A stops in the eigenvalue
    // routine.
    const CellMatrix A = range_of({{0.0, 1.0}, {0.0, 0.0}}), b = range_of({{0.0}, {1.0}});
    expect_failures({
        {[&] { pole_placement(A, range_of({{1.0, 2.0}, {3.0, 4.0}}), b); }, "A vector must be in one column or one row"},
        {[&] { pole_placement(A, b, range_of({{1.0, 2.0, 3.0}})); },
         "The poles must be input in one column for real numbers or two columns for complex numbers"},
        {[&] { pole_placement(A, range_of({{1.0}, {2.0}, {3.0}}), b); },
         "The numbers of rows of matrix A and matrix B must be the same"},
        {[&] { pole_placement(A, b, range_of({{1.0}, {2.0}, {3.0}})); },
         "The number of rows of matrix A and the number of poles must be the same"},
        {[&] { pole_placement(range_of({{0.0, 1.0, 5.0}, {0.0, 0.0, 5.0}}), b, b); },
         "Input matrix A must be a square matrix"},
        {[&] { pole_placement(range_of({{0.0, 0.0}, {0.0, 0.0}}), b, b); }, "eigenvalue routine failed"},
    });
}

// Results whose size follows from the arguments' values or shapes are held to the sheet after
// the arguments' own checks and before the draws, the decompositions or the distances.
TEST(MatrixSheetLimits, ResultsBeyondTheSheetAreRefusedBeforeTheWork) {
    // ones builds a rows x cols range of 1.0, so the limits are reached without filling cells one
    // by one.
    auto ones = [](std::size_t rows, std::size_t cols) {
        return CellMatrix::FromNumbers(rows, cols, std::vector<double>(rows * cols, 1.0));
    };
    // o is a single empty cell, passed for each optional argument left out; one is a single 1.
    const CellMatrix o = range_of({{E}}), one = range_of({{1.0}});
    // A header row over 16384 named columns and one row of data: a named square of 16385.
    CellMatrix named(2, 16384);
    for (std::size_t j = 0; j < 16384; ++j) {
        named(0, j) = "v" + std::to_string(j);
        named(1, j) = 1.0;
    }
    // A label row goes above the draws, so 1048576 rows need 1048577 and 2147483647 rows need
    // 2147483648; lower 2 over upper 1, and a -1 correlation, still give their own messages first.
    // Schur of 4096 takes 4096 + 2 rows and 4 × 4096 + 3 = 16387 columns. The 16384 named columns
    // plus their labels, and 16385 points, both make a 16385 square.
    expect_failures({
        {[&] { matrix_random(range_of({{1048576.0}}), one, o, o, o, o, o); }, result_too_large_message(1048577, 1)},
        {[&] { matrix_random(range_of({{2147483647.0}}), range_of({{2147483647.0}}), o, o, o, o, o); },
         result_too_large_message(2147483648, 2147483647)},
        {[&] { matrix_random(one, range_of({{16385.0}}), range_of({{"normal"}}), o, o, o, o); },
         result_too_large_message(2, 16385)},
        {[&] { matrix_random(range_of({{1048576.0}}), one, o, o, range_of({{2.0}}), one, o); },
         "Input lower must be less than input upper"},
        {[&] { matrix_random(range_of({{1048576.0}}), one, o, range_of({{-1.0}}), o, o, o); },
         "Cholesky decomposition failed: input matrix is not positive semi-definite"},
        // An m x n matrix's inverse is n x m: two parts side by side, 2 m + 1 columns.
        {[&] { matrix_complex_pinv(ones(8192, 1), ones(8192, 1)); }, result_too_large_message(2, 16385)},
        {[&] { matrix_complex_pinv(ones(8192, 1), ones(8191, 1)); },
         "Imaginary part of an input complex matrix must have the same dimension as real part"},
        {[&] { matrix_Schur(ones(4096, 4096)); }, result_too_large_message(4098, 16387)},
        {[&] { matrix_cov(named); }, result_too_large_message(16385, 16385)},
        {[&] { matrix_corr(named); }, result_too_large_message(16385, 16385)},
        {[&] { matrix_distance(ones(16385, 2), o); }, result_too_large_message(16385, 16385)},
        {[&] { matrix_distance(ones(16385, 2), range_of({{0.5}})); },
         "Input p of the power of the Minkowski must be larger than or equal to 1"},
    });

    // The widest that fits still answers.
    const CellMatrix widest = matrix_complex_pinv(ones(8191, 1), ones(8191, 1));
    // 8191 rows give 2 × 8191 + 1 = 16383 columns, and the imaginary block starts after 8191 real
    // columns and one blank, at column 8192.
    ASSERT_EQ(widest.ColumnsInStructure(), 16383u);
    EXPECT_EQ(widest(0, 8192), CellValue("Imag part"));
}
