/*
 * Converts a square range, has symmetric_eigen find its eigenvalues and eigenvectors, and returns
 * them as a table with the values down column 0 and the vectors in the columns from column 2.
 */
#include "addin/frame.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "matrix/decomposition_functions.h"
#include "matrix/sym_eigen.h"

namespace velquor {

CellMatrix matrix_sym_eigen(const CellMatrix& matrix) {
    const row_matrix a = range_to_matrix(matrix);
    // The square test reads the range's own shape, while the emptiness test below reads the
    // converted rows.
    if (matrix.RowsInStructure() != matrix.ColumnsInStructure())
        throw velquor::error("Input matrix must be a square matrix");
    if (a.empty()) throw velquor::error("Input matrix is empty");
    std::vector<double> values;
    row_matrix vectors;
    symmetric_eigen(a, values, vectors);

    // Eigenvalue k in row k + 1 of column 0, its eigenvector in column k + 2.
    const std::size_t n = values.size();
    // n = 3 gives a 4 x 5 table, and column 1 stays empty.
    CellMatrix result(n + 1, n + 2);
    result(0, 0) = "eigenvalues";
    result(0, 2) = "eigenvectors in columns";
    for (std::size_t k = 0; k < n; ++k) result(k + 1, 0) = values[k];
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) result(i + 1, j + 2) = vectors[i][j];
    return result;
}

VELQUOR_FUNCTION(matrix_sym_eigen, " Computes the eigenvalue-eigenvector pairs of a symmetric real matrix ",
                 range("matrix", " Input symmetric real matrix "))

}  // namespace velquor
