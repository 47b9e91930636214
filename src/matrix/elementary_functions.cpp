// matrix_directprod, the elementary matrix worksheet functions, the diagonal and the trace.
#include <cstdint>

#include "addin/arg_converters.h"
#include "addin/frame.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "core/sheet_limits.h"
#include "matrix/matrix_c.h"
#include "matrix/matrix_functions.h"
#include "matrix/matrix_tables.h"
#include "matrix/row_matrix_ops.h"

namespace velquor {

// Forms the direct product of two numeric ranges. The result shape is checked before the product
// is formed.
CellMatrix matrix_directprod(const CellMatrix& matrix1, const CellMatrix& matrix2) {
    const row_matrix A = range_to_matrix(matrix1);
    const row_matrix B = range_to_matrix(matrix2);
    // Every element of A times all of B: (rows of A times rows of B) x (columns times columns).
    const auto columns_of = [](const row_matrix& m) -> std::uint64_t { return m.empty() ? 0 : m[0].size(); };
    // The counts are multiplied in 64 bits. A 2 x 3 A and a 4 x 5 B give an 8 x 15 result.
    check_result_fits_sheet(static_cast<std::uint64_t>(A.size()) * B.size(), columns_of(A) * columns_of(B));
    const matrix_c K = direct_product(matrix_c(A), matrix_c(B));
    return numbers_table(K.rows(), false);
}

// Returns an n x n identity for an integer n of at least 1.
CellMatrix matrix_I(const CellMatrix& dim) {
    const char* const message = "Input dim must be a positive integer";
    int n = 0;
    arg_to_int_required(dim, n, message);
    // Zero and negative sizes get the same message as a non-integer.
    if (n < 1) throw velquor::error(message);
    const std::size_t size = static_cast<std::size_t>(n);
    check_result_fits_sheet(size, size);
    CellMatrix result(size, size);
    for (std::size_t i = 0; i < size; ++i)
        for (std::size_t j = 0; j < size; ++j) result(i, j) = i == j ? 1.0 : 0.0;
    result.set_widening(false);
    return result;
}

// Transposes the cell matrix itself without a numeric conversion, after checking that the flipped
// shape fits the sheet.
CellMatrix matrix_t(const CellMatrix& matrix) {
    if (is_empty_argument(matrix)) throw velquor::error("Input matrix is empty");
    check_result_fits_sheet(matrix.ColumnsInStructure(), matrix.RowsInStructure());
    CellMatrix result = matrix.Transposed();
    result.set_widening(false);
    return result;
}

namespace {

// A shape as the worksheet functions read it: row and column counts of the range as int.
struct range_shape {
    // Row and column counts of a range, narrowed to int.
    int rows, cols;
};

// Operands without rows give an empty table (the row-matrix kernels refuse them).
CellMatrix empty_table(const range_shape& s) {
    // Zero rows but the operand's column count.
    CellMatrix result(0, static_cast<std::size_t>(s.cols));
    result.set_widening(false);
    return result;
}
range_shape shape_of(const CellMatrix& range) {
    return {static_cast<int>(range.RowsInStructure()), static_cast<int>(range.ColumnsInStructure())};
}

}  // namespace

// If either operand is 1 x 1 it scales the other, with matrix1 tested first. Otherwise the column
// count of matrix1 must equal the row count of matrix2, so a 2 x 3 times a 3 x 4 gives 2 x 4.
CellMatrix matrix_prod(const CellMatrix& matrix1, const CellMatrix& matrix2) {
    const row_matrix A = range_to_matrix(matrix1);
    const row_matrix B = range_to_matrix(matrix2);
    const range_shape s1 = shape_of(matrix1), s2 = shape_of(matrix2);
    // A 1 x 1 range converts to one row with one element, so A[0][0] exists.
    if (s1.rows == 1 && s1.cols == 1) return numbers_table(matrix_scale(A[0][0], B), false);
    if (s2.rows == 1 && s2.cols == 1) return numbers_table(matrix_scale(B[0][0], A), false);
    if (s1.cols != s2.rows) throw velquor::error("Not conformable matrix multiplication");
    // Each sum starts at 0.0 and adds its terms in increasing k.
    return numbers_table(matrix_multiply(A, B), false);
}

// A 1 x 1 operand scales the other as in matrix_prod. Otherwise both shapes must match, and the
// result is the elementwise product.
CellMatrix matrix_elementprod(const CellMatrix& matrix1, const CellMatrix& matrix2) {
    const row_matrix A = range_to_matrix(matrix1);
    const row_matrix B = range_to_matrix(matrix2);
    const range_shape s1 = shape_of(matrix1), s2 = shape_of(matrix2);
    if (s1.rows == 1 && s1.cols == 1) return numbers_table(matrix_scale(A[0][0], B), false);
    if (s2.rows == 1 && s2.cols == 1) return numbers_table(matrix_scale(B[0][0], A), false);
    if (s1.rows != s2.rows || s1.cols != s2.cols) throw velquor::error("matrix1 and matrix2 must be the same size");
    // Equal shapes with no rows give an empty table instead of calling the kernel.
    if (s1.rows == 0) return empty_table(s1);
    return numbers_table(matrix_elementwise_multiply(A, B), false);
}

namespace {

// Shared by matrix_plus and matrix_minus. Shapes must match exactly; with no rows, an empty table
// with that many columns is returned.
CellMatrix same_shape_table(const CellMatrix& matrix1, const CellMatrix& matrix2, const char* message,
                            row_matrix (*kernel)(const row_matrix&, const row_matrix&)) {
    const row_matrix A = range_to_matrix(matrix1);
    const row_matrix B = range_to_matrix(matrix2);
    const range_shape s1 = shape_of(matrix1), s2 = shape_of(matrix2);
    if (s1.rows != s2.rows || s1.cols != s2.cols) throw velquor::error(message);
    if (s1.rows == 0) return empty_table(s1);
    return numbers_table(kernel(A, B), false);
}

}  // namespace

CellMatrix matrix_plus(const CellMatrix& matrix1, const CellMatrix& matrix2) {
    return same_shape_table(matrix1, matrix2,
                            "Not conformable matrix addition: two matrixes must have the same dimension",
                            matrix_add);
}

CellMatrix matrix_minus(const CellMatrix& matrix1, const CellMatrix& matrix2) {
    return same_shape_table(matrix1, matrix2,
                            "Not conformable matrix subtraction: two matrixes must have the same dimension",
                            matrix_subtract);
}

VELQUOR_FUNCTION(matrix_directprod, " Computes the direct product of two matrices ",
                 range("matrix1", " Input matrix1 "), range("matrix2", " Input matrix2 "))
VELQUOR_FUNCTION(matrix_I, " Creates an identity matrix ", range("dim", " The dimension of an identity matrix "))
VELQUOR_FUNCTION(matrix_t, " Returns the transpose matrix ", range("matrix", " Input matrix "))
VELQUOR_FUNCTION(matrix_prod, " Computes the product of two matrices, one matrix could be a number ",
                 range("matrix1", " Input matrix1 "), range("matrix2", " Input matrix2 "))
VELQUOR_FUNCTION(matrix_elementprod, " Computes the elementwise product of two matrices ",
                 range("matrix1", " Input matrix1 "), range("matrix2", " Input matrix2 "))
VELQUOR_FUNCTION(matrix_plus, " Adds two matrices with the same dimension: matrix1 + matrix2 ",
                 range("matrix1", " Input matrix1 "), range("matrix2", " Input matrix2 "))
VELQUOR_FUNCTION(matrix_minus, " Subtracts two matrices with the same dimension: matrix1 - matrix2 ",
                 range("matrix1", " Input matrix1 "), range("matrix2", " Input matrix2 "))

CellMatrix matrix_diag(const CellMatrix& matrix) {
    const row_matrix a = range_to_matrix(matrix);
    // A long vector gives a square as wide as it is long: held to the sheet before it is made.
    std::size_t rows, cols;
    // diagonal_shape reports the result shape from the input's rows and columns without building
    // the matrix.
    diagonal_shape(a.size(), a.empty() ? 0 : a[0].size(), rows, cols);
    check_result_fits_sheet(rows, cols);
    return numbers_table(matrix_diagonal(a), false);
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
