#include "addin/frame.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "matrix/decomposition_functions.h"
#include "matrix/matrix_tables.h"
#include "matrix/pinv.h"
#include "matrix/row_matrix_ops.h"

namespace velquor {

CellMatrix matrix_solver(const CellMatrix& A, const CellMatrix& B) {
    // A is converted and pseudo-inverted before B is read, so a fault in A is reported first.
    const row_matrix p = moore_penrose_inverse(range_to_matrix(A));
    const row_matrix b = range_to_matrix(B);
    if (b.size() != A.RowsInStructure())
        throw velquor::error("The numbers of rows of matrix A and matrix B must be the same");
    // Minimum-norm least-squares solution, one column of B at a time.
    return numbers_table(matrix_multiply(p, b), true);
}

VELQUOR_FUNCTION(matrix_solver, " Solves a system of linear equations Ax = B ", range("A", " Input matrix A "),
                 range("B", " Input matrix B "))

}  // namespace velquor
