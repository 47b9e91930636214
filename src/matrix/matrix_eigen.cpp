#include "addin/arg_converters.h"
#include "addin/frame.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "matrix/decomposition_functions.h"
#include "matrix/general_eigen.h"

namespace velquor {

CellMatrix matrix_eigen(const CellMatrix& matrix) {
    if (is_empty_argument(matrix)) throw velquor::error("Input matrix is empty");
    const row_matrix a = range_to_matrix(matrix);
    if (matrix.RowsInStructure() != matrix.ColumnsInStructure())
        throw velquor::error("Input matrix must be a square matrix");
    std::vector<double> re, im;
    row_matrix v;
    // The solver's failure is the function's one-cell answer, returned rather than thrown.
    if (general_eigen(a, re, im, v) != 0) return CellMatrix(CellValue("matrix_eigen failed"));

    const std::size_t n = re.size();
    CellMatrix result(n + 2, n + 3);
    result(0, 0) = "Eigenvalues";
    result(0, 3) = "Eigenvectors in columns";
    result(1, 0) = "Real part";
    result(1, 1) = "Imag part";
    for (std::size_t k = 0; k < n; ++k) {
        // Over a complex pair the two columns are the real and the imaginary part of one vector.
        result(1, k + 3) = im[k] >= 0.0 ? "Real part" : "Imag part";
        result(k + 2, 0) = re[k];
        result(k + 2, 1) = im[k];
    }
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) result(i + 2, j + 3) = v[i][j];
    return result;
}

VELQUOR_FUNCTION(matrix_eigen, " Computes the eigenvalue-eigenvector pairs of a square real matrix ",
                 range("matrix", " Input square real matrix "))

}  // namespace velquor
