// matrix_directprod and the elementary matrix worksheet functions.
#include "addin/arg_converters.h"
#include "addin/frame.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "matrix/matrix_c.h"
#include "matrix/matrix_functions.h"
#include "matrix/matrix_tables.h"
#include "matrix/row_matrix_ops.h"

namespace velquor {

CellMatrix matrix_directprod(const CellMatrix& matrix1, const CellMatrix& matrix2) {
    const row_matrix A = range_to_matrix(matrix1);
    const row_matrix B = range_to_matrix(matrix2);
    const matrix_c K = direct_product(matrix_c(A), matrix_c(B));
    return numbers_table(K.rows(), false);
}

CellMatrix matrix_I(const CellMatrix& dim) {
    const char* const message = "Input dim must be a positive integer";
    int n = 0;
    arg_to_int_required(dim, n, message);
    if (n < 1) throw velquor::error(message);
    const std::size_t size = static_cast<std::size_t>(n);
    CellMatrix result(size, size);
    for (std::size_t i = 0; i < size; ++i)
        for (std::size_t j = 0; j < size; ++j) result(i, j) = i == j ? 1.0 : 0.0;
    result.set_widening(false);
    return result;
}

CellMatrix matrix_t(const CellMatrix& matrix) {
    if (is_empty_argument(matrix)) throw velquor::error("Input matrix is empty");
    CellMatrix result = matrix.Transposed();
    result.set_widening(false);
    return result;
}

namespace {

// A shape as the worksheet functions read it: row and column counts of the range as int.
struct Shape {
    int rows, cols;
};
Shape shape_of(const CellMatrix& range) {
    return {static_cast<int>(range.RowsInStructure()), static_cast<int>(range.ColumnsInStructure())};
}

// r x c table of s * M[i][j].
CellMatrix scaled_table(double s, const row_matrix& M, Shape shape) {
    CellMatrix result(static_cast<std::size_t>(shape.rows), static_cast<std::size_t>(shape.cols));
    result.set_widening(false);
    for (int i = 0; i < shape.rows; ++i)
        for (int j = 0; j < shape.cols; ++j) result(i, j) = s * M[i][j];
    return result;
}

}  // namespace

CellMatrix matrix_prod(const CellMatrix& matrix1, const CellMatrix& matrix2) {
    const row_matrix A = range_to_matrix(matrix1);
    const row_matrix B = range_to_matrix(matrix2);
    const Shape s1 = shape_of(matrix1), s2 = shape_of(matrix2);
    if (s1.rows == 1 && s1.cols == 1) return scaled_table(A[0][0], B, s2);
    if (s2.rows == 1 && s2.cols == 1) return scaled_table(B[0][0], A, s1);
    if (s1.cols != s2.rows) throw velquor::error("Not conformable matrix multiplication");
    // Each sum starts at 0.0 and adds its terms in increasing k.
    return numbers_table(matrix_multiply(A, B), false);
}

CellMatrix matrix_elementprod(const CellMatrix& matrix1, const CellMatrix& matrix2) {
    const row_matrix A = range_to_matrix(matrix1);
    const row_matrix B = range_to_matrix(matrix2);
    const Shape s1 = shape_of(matrix1), s2 = shape_of(matrix2);
    if (s1.rows == 1 && s1.cols == 1) return scaled_table(A[0][0], B, s2);
    if (s2.rows == 1 && s2.cols == 1) return scaled_table(B[0][0], A, s1);
    if (s1.rows != s2.rows || s1.cols != s2.cols) throw velquor::error("matrix1 and matrix2 must be the same size");
    CellMatrix result(static_cast<std::size_t>(s1.rows), static_cast<std::size_t>(s1.cols));
    result.set_widening(false);
    for (int i = 0; i < s1.rows; ++i)
        for (int j = 0; j < s1.cols; ++j) result(i, j) = A[i][j] * B[i][j];
    return result;
}

namespace {

template <typename Op>
CellMatrix same_shape_table(const CellMatrix& matrix1, const CellMatrix& matrix2, const char* message, Op op) {
    const row_matrix A = range_to_matrix(matrix1);
    const row_matrix B = range_to_matrix(matrix2);
    const Shape s1 = shape_of(matrix1), s2 = shape_of(matrix2);
    if (s1.rows != s2.rows || s1.cols != s2.cols) throw velquor::error(message);
    CellMatrix result(static_cast<std::size_t>(s1.rows), static_cast<std::size_t>(s1.cols));
    result.set_widening(false);
    for (int i = 0; i < s1.rows; ++i)
        for (int j = 0; j < s1.cols; ++j) result(i, j) = op(A[i][j], B[i][j]);
    return result;
}

}  // namespace

CellMatrix matrix_plus(const CellMatrix& matrix1, const CellMatrix& matrix2) {
    return same_shape_table(matrix1, matrix2,
                            "Not conformable matrix addition: two matrixes must have the same dimension",
                            [](double a, double b) { return a + b; });
}

CellMatrix matrix_minus(const CellMatrix& matrix1, const CellMatrix& matrix2) {
    return same_shape_table(matrix1, matrix2,
                            "Not conformable matrix subtraction: two matrixes must have the same dimension",
                            [](double a, double b) { return a - b; });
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

}  // namespace velquor
