// matrix_inv, matrix_LU, matrix_det and matrix_chol.
#include <cstdint>

#include "addin/frame.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "core/sheet_limits.h"
#include "matrix/cholesky.h"
#include "matrix/gauss_jordan.h"
#include "matrix/lu.h"
#include "matrix/matrix_functions.h"
#include "matrix/matrix_tables.h"

namespace velquor {

namespace {

// Compares the counts of the range's structure, not those of the converted matrix.
bool is_square(const CellMatrix& range) { return range.RowsInStructure() == range.ColumnsInStructure(); }

}  // namespace

CellMatrix matrix_inv(const CellMatrix& matrix) {
    const row_matrix A = range_to_matrix(matrix);
    // Conversion comes before the shape test, so an unconvertible range reports its own error
    // first.
    if (!is_square(matrix)) throw velquor::error("Input matrix must be square matrix");
    // A singular input is not caught here; the exception thrown by gauss_jordan_inverse passes to
    // the caller.
    return numbers_table(gauss_jordan_inverse(A), true);
}

CellMatrix matrix_LU(const CellMatrix& matrix) {
    row_matrix A = range_to_matrix(matrix);
    if (!is_square(matrix)) throw velquor::error("Input matrix must be a square matrix");
    // P, L and U side by side below their headings, held to the sheet before the factorisation.
    const std::size_t n = A.size();
    // Example: n = 3 gives 5 rows and 11 columns, with P in columns 0..2, L in columns 4..6 and U
    // in columns 8..10, and an empty column between blocks.
    const std::uint64_t rows = static_cast<std::uint64_t>(n) + 2, columns = 3 * static_cast<std::uint64_t>(n) + 2;
    check_result_fits_sheet(rows, columns);
    std::vector<int> indx;
    double d = 1.0;
    // A non-empty return from lu_decompose is treated as singular, and the message is returned as
    // a one-cell result rather than thrown.
    if (!lu_decompose(A, indx, d).empty()) return CellMatrix(CellValue("Input matrix is singular"));
    const std::vector<std::size_t> perm = lu_row_permutation(indx);
    CellMatrix result(rows, columns);
    result(0, 0) = "P A = L U";
    result(1, 0) = "P";
    result(1, n + 1) = "L";
    result(1, 2 * n + 2) = "U";
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) {
            // Row i of P has its single 1 at column perm[i].
            result(2 + i, j) = j == perm[i] ? 1.0 : 0.0;
            // A holds both factors after the decomposition: its strictly lower part is L, whose
            // unit diagonal is written explicitly, and its upper part including the diagonal is U.
            result(2 + i, n + 1 + j) = j < i ? A[i][j] : (j == i ? 1.0 : 0.0);
            result(2 + i, 2 * n + 2 + j) = j < i ? 0.0 : A[i][j];
        }
    return result;
}

CellMatrix matrix_det(const CellMatrix& matrix) {
    const row_matrix A = range_to_matrix(matrix);
    if (!is_square(matrix)) throw velquor::error("Input matrix must be a square matrix");
    // The determinant comes back as a single cell.
    return CellMatrix(CellValue(determinant(A)));
}

CellMatrix matrix_chol(const CellMatrix& matrix) {
    const row_matrix A = range_to_matrix(matrix);
    if (!is_square(matrix)) throw velquor::error("Input matrix must be a square matrix");
    return numbers_table(cholesky_decompose(A), true);
}

VELQUOR_FUNCTION(matrix_inv, " Computes the inverse of a matrix ", range("matrix", " Input matrix "))
VELQUOR_FUNCTION(matrix_LU, " Computes the LU decomposition of a square matrix ", range("matrix", " Input matrix "))
VELQUOR_FUNCTION(matrix_det, " Computes the determinant of a square matrix ", range("matrix", " Input square matrix "))
VELQUOR_FUNCTION(matrix_chol, " Computes the Cholesky decomposition of a symmetric positive semi-definite matrix ",
                 range("matrix", " Input symmetric positive semi-definite matrix "))

}  // namespace velquor
