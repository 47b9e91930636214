// matrix_QR and matrix_Schur: the decompositions of a square real matrix.
#include "addin/arg_converters.h"
#include "addin/frame.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "matrix/matrix_ii_functions.h"
#include "matrix/matrix_tables.h"
#include "matrix/qr.h"
#include "matrix/schur.h"

namespace velquor {

namespace {
// Compares the range's own row and column counts, so the test does not depend on how
// range_to_matrix converts the cells.
bool is_square(const CellMatrix& range) { return range.RowsInStructure() == range.ColumnsInStructure(); }
}  // namespace

CellMatrix matrix_QR(const CellMatrix& matrix) {
    const row_matrix A = range_to_matrix(matrix);
    if (!is_square(matrix)) throw velquor::error("Input matrix must be a square matrix");
    // The table of two n x n blocks is checked against the sheet before the decomposition runs, so
    // an oversize input fails without doing the work.
    check_blocks_table_fits(true, 2, A.size(), A.size());
    row_matrix Q, R;
    qr_decompose(A, Q, R);
    return blocks_table("A = Q R", {"Q", "R"}, {&Q, &R});
}

CellMatrix matrix_Schur(const CellMatrix& matrix) {
    // An empty range is refused with its own message before any conversion.
    if (is_empty_argument(matrix)) throw velquor::error("Input matrix is empty");
    const row_matrix A = range_to_matrix(matrix);
    if (!is_square(matrix)) throw velquor::error("Input matrix must be a square matrix");
    check_blocks_table_fits(true, 4, A.size(), A.size());
    row_matrix Qr, Qi, Rr, Ri;
    // A nonzero status from schur_decompose comes back as a one-cell text result rather than an
    // exception.
    if (schur_decompose(A, Qr, Qi, Rr, Ri) != 0) return CellMatrix("matrix_Schur failed");
    return blocks_table("A = Q R Q^H", {"Q real", "Q imag", "R real", "R imag"}, {&Qr, &Qi, &Rr, &Ri});
}

VELQUOR_FUNCTION(matrix_QR, " Computes the QR decomposition of a square real matrix ",
                 range("matrix", " Input square real matrix "))
VELQUOR_FUNCTION(matrix_Schur, " Computes the Schur decomposition a square real matrix ",
                 range("matrix", " Input square real matrix "))

}  // namespace velquor
