// matrix_diag and matrix_tr.
#include "addin/frame.h"
#include "addin/vector_converters.h"
#include "matrix/matrix_functions.h"
#include "matrix/row_matrix_ops.h"

namespace velquor {

CellMatrix matrix_diag(const CellMatrix& matrix) {
    const row_matrix M = range_to_matrix(matrix);
    const std::size_t m = matrix.RowsInStructure(), n = matrix.ColumnsInStructure();
    std::size_t rows, cols, count;
    if (m == 1) {
        rows = cols = count = n;
    } else if (n == 1) {
        rows = cols = count = m;
    } else {
        rows = m;
        cols = n;
        count = m < n ? m : n;
    }
    CellMatrix result(rows, cols);
    for (std::size_t i = 0; i < rows; ++i)
        for (std::size_t j = 0; j < cols; ++j) result(i, j) = 0.0;
    for (std::size_t i = 0; i < count; ++i) result(i, i) = m == 1 ? M[0][i] : (n == 1 ? M[i][0] : M[i][i]);
    result.set_widening(false);
    return result;
}

CellMatrix matrix_tr(const CellMatrix& matrix) {
    CellMatrix result{CellValue(matrix_trace(range_to_matrix(matrix)))};
    result.set_widening(false);
    return result;
}

VELQUOR_FUNCTION(matrix_diag, " Creates a diagonal matrix from a matrix or a vector ", range("matrix", " Input matrix "))
VELQUOR_FUNCTION(matrix_tr, " Returns the trace of a matrix ", range("matrix", " Input matrix "))

}  // namespace velquor
