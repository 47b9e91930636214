// matrix_exp and matrix_complex_exp.
#include <cstdint>

#include "addin/arg_converters.h"
#include "addin/frame.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "core/sheet_limits.h"
#include "matrix/matrix_ii_functions.h"
#include "matrix/matrix_exponential.h"
#include "matrix/matrix_tables.h"

namespace velquor {

namespace {
// A square part of the complex argument, or no rows when omitted.
row_matrix optional_square(const CellMatrix& range, const char* square_message) {
    // An omitted argument returns an empty row_matrix, and matrix_complex_exp reads that as a zero
    // matrix of the other part's order.
    if (is_empty_argument(range)) return {};
    row_matrix m = range_to_matrix(range);
    // The squareness test uses the range's structure, not the converted rows, and runs after
    // range_to_matrix, so a conversion error is reported before the square message.
    if (range.ColumnsInStructure() != range.RowsInStructure()) throw velquor::error(square_message);
    return m;
}
}  // namespace

CellMatrix matrix_exp(const CellMatrix& matrix) {
    if (is_empty_argument(matrix)) throw velquor::error("Input matrix is empty");
    const row_matrix A = range_to_matrix(matrix);
    if (matrix.RowsInStructure() != matrix.ColumnsInStructure())
        throw velquor::error("Input matrix must be a square matrix");
    return numbers_table(matrix_exponential(A), false);
}

CellMatrix matrix_complex_exp(const CellMatrix& matrixReal, const CellMatrix& matrixImag) {
    row_matrix re = optional_square(matrixReal, "Input matrixReal must be a square matrix");
    row_matrix im = optional_square(matrixImag, "Input matrixImag must be a square matrix");
    // The call needs at least one part, because the order of the zero fill comes from the part
    // that is present.
    if (re.empty() && im.empty()) throw velquor::error("Input matrixReal and matrixImag are missing");
    // Example: a 3 x 3 imaginary part and an omitted real part give a real part of three rows of
    // three zeros.
    if (re.empty()) re.assign(im.size(), std::vector<double>(im.size(), 0.0));
    if (im.empty()) im.assign(re.size(), std::vector<double>(re.size(), 0.0));
    // Each present part has already passed the square check, so equal row counts mean equal
    // orders.
    if (re.size() != im.size()) throw velquor::error("Input matrixReal and matrixImag must be the same dimension");
    const std::size_t n = re.size();
    // A heading row above the real and the imaginary part side by side, one empty column between.
    const std::uint64_t rows = static_cast<std::uint64_t>(n) + 1, columns = 2 * static_cast<std::uint64_t>(n) + 1;
    // The size check runs before the exponential is computed, so an oversized result fails before
    // the costly step; for example, n = 4 gives 5 rows and 9 columns.
    check_result_fits_sheet(rows, columns);
    const complex_row_matrix E = complex_matrix_exponential(re, im);
    CellMatrix table(rows, columns);
    table(0, 0) = "Real part";
    // Example: for n = 2 the headings sit at columns 0 and 3, and column 2 stays empty.
    table(0, n + 1) = "Imag part";
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) {
            // Real parts fill columns 0..n-1 and imaginary parts fill columns n+1..2n, one row
            // below the headings.
            table(i + 1, j) = E[i][j].real();
            table(i + 1, n + 1 + j) = E[i][j].imag();
        }
    return table;
}

VELQUOR_FUNCTION(matrix_exp, " Computes the matrix exponential of a square matrix ",
                 range("matrix", " Input square matrix "))
VELQUOR_FUNCTION(matrix_complex_exp, " Computes the matrix exponential of a square complex matrix ",
                 range("matrixReal", " Optional: Real part of an input complex square matrix. Default: zero matrix "),
                 range("matrixImag",
                       " Optional: Imaginary part of an input complex square matrix. Default: zero matrix "))

}  // namespace velquor
