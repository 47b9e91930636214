// matrix_to_vector, matrix_from_vector and matrix_decimal_to_fraction.
#include <cmath>
#include <cstdint>
#include <string>

#include "addin/arg_converters.h"
#include "addin/cell_values.h"
#include "addin/frame.h"
#include "core/error.h"
#include "core/sheet_limits.h"
#include "matrix/fraction.h"
#include "matrix/matrix_functions.h"

namespace velquor {

namespace {

// Thrown for a byRowOrCol that is neither ROW nor COL, and passed to arg_to_string for a value it
// cannot read.
const char* const k_orientation = "Input byRowOrCol must be ROW or COL";

// true for "ROW", false for "COL" (any letter case; default COL).
bool read_by_row(const CellMatrix& byRowOrCol) {
    // COL stands unless arg_to_string assigns a value; the text is folded to upper case, so "row"
    // and "Row" both give true.
    std::string text = "COL";
    arg_to_string(byRowOrCol, text, k_orientation);
    for (char& c : text) c = ascii_toupper(c);
    if (text == "ROW") return true;
    if (text == "COL") return false;
    throw velquor::error(k_orientation);
}

}  // namespace

CellMatrix matrix_to_vector(const CellMatrix& matrix, const CellMatrix& byRowOrCol) {
    if (is_empty_argument(matrix)) throw velquor::error("Input matrix is empty");
    const std::size_t nr = matrix.RowsInStructure(), nc = matrix.ColumnsInStructure();
    const bool by_row = read_by_row(byRowOrCol);
    // The size is multiplied in 64 bits and checked against the sheet before the result is
    // allocated.
    check_result_fits_sheet(static_cast<std::uint64_t>(nr) * nc, 1);
    CellMatrix result(nr * nc, 1);
    for (std::size_t i = 0; i < nr; ++i)
        for (std::size_t j = 0; j < nc; ++j) result(by_row ? i * nc + j : i + j * nr, 0) = matrix(i, j);
    return result;
}

CellMatrix matrix_from_vector(const CellMatrix& vector, const CellMatrix& numRows, const CellMatrix& numCols,
                              const CellMatrix& byRowOrCol) {
    const char* const rows_message = "Input numRows must be a positive integer";
    const char* const cols_message = "Input numCols must be a positive integer";
    // Marks a count left at its default. Being at least 1, it passes the range checks below, and
    // the orientation then decides whether it may be missing.
    const int missing = 2147483647;
    if (is_empty_argument(vector)) throw velquor::error("Input vector is empty");
    const std::size_t nr = vector.RowsInStructure(), nc = vector.ColumnsInStructure();
    const std::size_t len = nr > nc ? nr : nc;
    if (nr > 1 && nc > 1) throw velquor::error("Input vector must be in one row or one column");
    const bool by_row = read_by_row(byRowOrCol);
    int rows = missing, cols = missing;
    arg_to_int(numRows, rows, rows_message);
    if (rows < 1) throw velquor::error(rows_message);
    arg_to_int(numCols, cols, cols_message);
    if (cols < 1) throw velquor::error(cols_message);
    // By column the row count must be given, and a missing column count is ceil(len / rows): 7
    // entries over 3 rows give 3 columns. By row the two roles swap.
    if (!by_row) {
        if (rows == missing) throw velquor::error(rows_message);
        if (cols == missing) cols = static_cast<int>(std::ceil(static_cast<double>(len) / rows));
    } else {
        if (cols == missing) throw velquor::error(cols_message);
        if (rows == missing) rows = static_cast<int>(std::ceil(static_cast<double>(len) / cols));
    }
    const std::size_t out_rows = static_cast<std::size_t>(rows), out_cols = static_cast<std::size_t>(cols);
    check_result_fits_sheet(out_rows, out_cols);
    CellMatrix result(out_rows, out_cols);
    for (std::size_t i = 0; i < out_rows; ++i)
        for (std::size_t j = 0; j < out_cols; ++j) {
            const std::size_t k = by_row ? i * out_cols + j : j * out_rows + i;
            // Position k walks the output in the chosen order. Output cells past the vector's end
            // stay unassigned, and vector entries beyond rows * cols are dropped.
            if (nr == 1 && k < nc) result(i, j) = vector(0, k);
            else if (nc == 1 && k < nr) result(i, j) = vector(k, 0);
        }
    return result;
}

CellMatrix matrix_decimal_to_fraction(const CellMatrix& matrix) {
    if (is_empty_argument(matrix)) throw velquor::error("Input matrix is empty");
    const std::size_t nr = matrix.RowsInStructure(), nc = matrix.ColumnsInStructure();
    // The result has the input's shape, so no sheet check is made.
    CellMatrix result(nr, nc);
    for (std::size_t i = 0; i < nr; ++i)
        for (std::size_t j = 0; j < nc; ++j) {
            const CellValue& cell = matrix(i, j);
            int denominator = 0, numerator = 0;
            bool negative = false;
            // Only numbers for which decimal_to_fraction succeeds become text such as "-3/4", with
            // the sign taken from the negative flag; every other cell is copied unchanged.
            if (cell.IsANumber() && decimal_to_fraction(cell.NumericValue(), denominator, numerator, negative))
                result(i, j) = std::string(negative ? "-" : "") + int_to_string(numerator) + "/" +
                               int_to_string(denominator);
            else
                result(i, j) = cell;
        }
    return result;
}

VELQUOR_FUNCTION(matrix_to_vector, " Converts a matrix into a column vector ", range("matrix", " Input matrix "),
                 range("byRowOrCol", " Optional: COL for inputting by column, ROW for inputting by row. Default: COL "))
VELQUOR_FUNCTION(matrix_from_vector, " Converts a matrix from a vector ", range("vector", " Input vector "),
                 range("numRows", " Optional: Number of rows. It can be omitted if byRowOrCol is ROW. Default: fill out the maximum number of rows if missing "),
                 range("numCols", " Optional: Number of columns. It can be omitted if byRowOrCol is COL. Default: fill out the maximum number of columns if missing "),
                 range("byRowOrCol", " Optional: COL for outputting by column, ROW for outputting by row. Default: COL "))
VELQUOR_FUNCTION(matrix_decimal_to_fraction, " Converts each decimal to a fraction for each element of a matrix if possible ",
                 range("matrix", " Input matrix "))

}  // namespace velquor
