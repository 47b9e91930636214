// matrix_diag and matrix_tr.
#include "addin/frame.h"
#include "addin/vector_converters.h"
#include "matrix/matrix_functions.h"
#include "matrix/matrix_tables.h"
#include "matrix/row_matrix_ops.h"

namespace velquor {

// The converted range goes to matrix_diagonal, and the result is returned as a plain numbers
// table.
CellMatrix matrix_diag(const CellMatrix& matrix) {
    return numbers_table(matrix_diagonal(range_to_matrix(matrix)), false);
}

CellMatrix matrix_tr(const CellMatrix& matrix) {
    // The trace as a one-cell result.
    CellMatrix result{CellValue(matrix_trace(range_to_matrix(matrix)))};
    result.set_widening(false);
    return result;
}

// Registers both functions, each taking one range.
VELQUOR_FUNCTION(matrix_diag, " Creates a diagonal matrix from a matrix or a vector ", range("matrix", " Input matrix "))
VELQUOR_FUNCTION(matrix_tr, " Returns the trace of a matrix ", range("matrix", " Input matrix "))

}  // namespace velquor
