// The worksheet functions of the decompositions: singular values, pseudo-inverse and least
// squares, symmetric and general eigenvalues.
#include "matrix/decomposition_functions.h"

#include <algorithm>
#include <cstdint>

#include "addin/arg_converters.h"
#include "addin/frame.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "core/sheet_limits.h"
#include "matrix/general_eigen.h"
#include "matrix/matrix_tables.h"
#include "matrix/pinv.h"
#include "matrix/row_matrix_ops.h"
#include "matrix/svd.h"
#include "matrix/sym_eigen.h"

namespace velquor {

CellMatrix matrix_svd(const CellMatrix& matrix) {
    row_matrix u = range_to_matrix(matrix);
    // n singular values of an m x n matrix. U, W and V side by side below their headings, one
    // empty column between neighbours: held to the sheet before the decomposition.
    const std::size_t m = u.size();
    const std::size_t n = m == 0 ? 0 : u[0].size();
    const std::uint64_t rows = static_cast<std::uint64_t>(std::max(m, n)) + 2,
                        columns = 3 * static_cast<std::uint64_t>(n) + 2;
    check_result_fits_sheet(rows, columns);
    std::vector<double> w;
    row_matrix v;
    svd(u, w, v);

    CellMatrix result(rows, columns);
    result(0, 0) = "A = U W V^T";
    result(1, 0) = "U";
    result(1, n + 1) = "W";
    result(1, 2 * n + 2) = "V";
    for (std::size_t i = 0; i < m; ++i)
        for (std::size_t j = 0; j < n; ++j) result(i + 2, j) = u[i][j];
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) {
            result(i + 2, n + 1 + j) = i == j ? w[i] : 0.0;
            result(i + 2, 2 * n + 2 + j) = v[i][j];
        }
    return result;
}

VELQUOR_FUNCTION(matrix_svd, " Computes the singular value decomposition (SVD) of a matrix ",
                 range("matrix", " Input matrix "))

CellMatrix matrix_pinv(const CellMatrix& matrix) {
    // The bare n x m inverse, returned at its own size.
    const row_matrix a = range_to_matrix(matrix);
    check_result_fits_sheet(a.empty() ? 0 : a[0].size(), a.size());
    return numbers_table(moore_penrose_inverse(a), false);
}

VELQUOR_FUNCTION(matrix_pinv, " Computes the pseudoinverse of a real matrix ", range("matrix", " Input real matrix "))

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

CellMatrix matrix_sym_eigen(const CellMatrix& matrix) {
    const row_matrix a = range_to_matrix(matrix);
    if (matrix.RowsInStructure() != matrix.ColumnsInStructure())
        throw velquor::error("Input matrix must be a square matrix");
    if (a.empty()) throw velquor::error("Input matrix is empty");
    // Eigenvalue k in row k + 1 of column 0, its eigenvector in column k + 2: held to the sheet
    // after the symmetry test, before the decomposition.
    const std::size_t n = a.size();
    require_symmetric(a);
    const std::uint64_t rows = static_cast<std::uint64_t>(n) + 1, columns = static_cast<std::uint64_t>(n) + 2;
    check_result_fits_sheet(rows, columns);
    std::vector<double> values;
    row_matrix vectors;
    symmetric_eigen(a, values, vectors);

    CellMatrix result(rows, columns);
    result(0, 0) = "eigenvalues";
    result(0, 2) = "eigenvectors in columns";
    for (std::size_t k = 0; k < n; ++k) result(k + 1, 0) = values[k];
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) result(i + 1, j + 2) = vectors[i][j];
    return result;
}

VELQUOR_FUNCTION(matrix_sym_eigen, " Computes the eigenvalue-eigenvector pairs of a symmetric real matrix ",
                 range("matrix", " Input symmetric real matrix "))

CellMatrix matrix_eigen(const CellMatrix& matrix) {
    if (is_empty_argument(matrix)) throw velquor::error("Input matrix is empty");
    const row_matrix a = range_to_matrix(matrix);
    if (matrix.RowsInStructure() != matrix.ColumnsInStructure())
        throw velquor::error("Input matrix must be a square matrix");
    // The table of n eigenpairs, held to the sheet before the solver runs.
    const std::size_t n = a.size();
    const std::uint64_t rows = static_cast<std::uint64_t>(n) + 2, columns = static_cast<std::uint64_t>(n) + 3;
    check_result_fits_sheet(rows, columns);
    std::vector<double> re, im;
    row_matrix v;
    // The solver's failure is the function's one-cell answer, returned rather than thrown.
    if (general_eigen(a, re, im, v) != 0) return CellMatrix(CellValue("matrix_eigen failed"));

    CellMatrix result(rows, columns);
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
