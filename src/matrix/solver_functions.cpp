// matrix_Sylvester_solver, matrix_tridiagonal_solver and matrix_pentadiagonal_solver.
#include "addin/frame.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "matrix/banded_solvers.h"
#include "matrix/matrix_ii_functions.h"
#include "matrix/matrix_tables.h"
#include "matrix/sylvester.h"

namespace velquor {

namespace {

// Returns x as a single-column table of len(x) rows, one number per cell.
CellMatrix column_table(const std::vector<double>& x) {
    CellMatrix table(x.size(), 1);
    for (std::size_t i = 0; i < x.size(); ++i) table(i, 0) = x[i];
    return table;
}

// The first n cells of column j, top down.
std::vector<double> band(const CellMatrix& range, int j, std::size_t n) {
    std::vector<double> values;
    column_j_head_to_vector(range, j, static_cast<int>(n), values);
    return values;
}

// The order of a banded system, the rows of A, after the shape checks.
std::size_t band_rows(const CellMatrix& A, const CellMatrix& B, std::size_t columns, const char* columns_message) {
    // columns_message names the width the caller needs: 3 band columns for tridiagonal, 5 for
    // pentadiagonal. B must match A row for row.
    if (A.ColumnsInStructure() != columns) throw velquor::error(columns_message);
    if (B.RowsInStructure() != A.RowsInStructure()) throw velquor::error("The inputs A and B must have the same rows");
    return A.RowsInStructure();
}

}  // namespace

// For AX + XB = C, A must be m x m, B n x n and C m x n. All four checks run before any range is
// converted.
CellMatrix matrix_Sylvester_solver(const CellMatrix& A, const CellMatrix& B, const CellMatrix& C) {
    if (A.RowsInStructure() != A.ColumnsInStructure())
        throw velquor::error("The input matrix A must be a square matrix");
    if (B.RowsInStructure() != B.ColumnsInStructure())
        throw velquor::error("The input matrix B must be a square matrix");
    if (A.RowsInStructure() != C.RowsInStructure())
        throw velquor::error(
            "The number of rows of the input matrix A must be the same as the number of rows of the input matrix C");
    if (B.ColumnsInStructure() != C.ColumnsInStructure())
        throw velquor::error(
            "The number of columns of the input matrix B must be the same as the number of columns of the input "
            "matrix C");
    const row_matrix a = range_to_matrix(A);
    const row_matrix b = range_to_matrix(B);
    const row_matrix c = range_to_matrix(C);
    return numbers_table(sylvester_solve(a, b, c), true);
}

CellMatrix matrix_tridiagonal_solver(const CellMatrix& A, const CellMatrix& B) {
    const std::size_t n = band_rows(A, B, 3, "The input A must have 3 columns");
    std::vector<double> x;
    // The two outer columns of A give n - 1 cells each and the middle column gives n. B gives the
    // n right-hand values from its first column.
    tridiagonalMatrixSolver(band(A, 0, n - 1), band(A, 1, n), band(A, 2, n - 1), band(B, 0, n), x);
    return column_table(x);
}

CellMatrix matrix_pentadiagonal_solver(const CellMatrix& A, const CellMatrix& B) {
    const std::size_t n = band_rows(A, B, 5, "The input A must have 5 columns");
    if (n < 2) throw velquor::error("The dimension of a pentagonal must be larger than or equal to 3");
    // Band lengths shrink away from the middle column: for n = 4 the five columns give 2, 3, 4, 3
    // and 2 cells.
    std::vector<double> e = band(A, 0, n - 2), c = band(A, 1, n - 1), d = band(A, 2, n), a = band(A, 3, n - 1),
                        b = band(A, 4, n - 2), r = band(B, 0, n), x;
    pentagonalMatrixSolver(e, c, d, a, b, r, x);
    return column_table(x);
}

VELQUOR_FUNCTION(matrix_Sylvester_solver, " Solves a Sylvester equation AX + XB = C ",
                 range("A", " Input matrix A "), range("B", " Input matrix B "), range("C", " Input matrix C "))
VELQUOR_FUNCTION(matrix_tridiagonal_solver, " Solves a system of tridiagonal linear equations Ax = B ",
                 range("A", " Input matrix A "), range("B", " Input matrix B "))
VELQUOR_FUNCTION(matrix_pentadiagonal_solver, " Solves a system of pentadiagonal linear equations Ax = B ",
                 range("A", " Input matrix A "), range("B", " Input matrix B "))

}  // namespace velquor
