/*
 * Reads one-cell worksheet arguments into typed destinations. Every converter goes through
 * single_cell, and number_of and string_of then either write the value, return false for an empty
 * optional cell, or throw the caller's message. On an empty optional cell nothing is written, so
 * the caller must set the default before calling.
 */
#include "arg_converters.h"

#include "cell_values.h"
#include "core/error.h"

namespace velquor {

namespace {

// The one cell of a 1 x 1 range; any other shape throws the caller's message.
const CellValue& single_cell(const CellMatrix& range, const std::string& message) {
    // Any other shape throws, whether 0 x 0 or 2 x 1. is_empty_argument is the separate check for
    // an absent range.
    if (range.RowsInStructure() != 1 || range.ColumnsInStructure() != 1) throw velquor::error(message);
    return range(0, 0);
}

// The number of a number cell; an empty cell gives false unless required; else the message.
bool number_of(const CellMatrix& range, double& value, const std::string& message, bool required) {
    const CellValue& cell = single_cell(range, message);
    if (cell.IsANumber()) {
        value = cell.NumericValue();
        return true;
    }
    // Text, boolean and error cells reach the throw, so "abc" in a number argument fails instead
    // of becoming 0.
    if (cell.IsEmpty() && !required) return false;
    throw velquor::error(message);
}

bool string_of(const CellMatrix& range, std::string& value, const std::string& message, bool required) {
    const CellValue& cell = single_cell(range, message);
    if (cell.IsText()) {
        value = cell_text(cell);
        return true;
    }
    if (cell.IsEmpty() && !required) return false;
    throw velquor::error(message);
}

}  // namespace

bool is_empty_argument(const CellMatrix& range) {
    std::size_t rows = range.RowsInStructure(), cols = range.ColumnsInStructure();
    if (rows == 0 || cols == 0) return true;
    return rows == 1 && cols == 1 && range(0, 0).IsEmpty();
}

void arg_to_int(const CellMatrix& range, int& value, const std::string& message) {
    double x;
    if (number_of(range, x, message, false)) value = checked_int(x, message);
}

void arg_to_int_required(const CellMatrix& range, int& value, const std::string& message) {
    double x;
    // The result is ignored: with required set, number_of either returns true or throws, so x is
    // always set before checked_int.
    number_of(range, x, message, true);
    value = checked_int(x, message);
}

void arg_to_double(const CellMatrix& range, double& value, const std::string& message) {
    number_of(range, value, message, false);
}

void arg_to_double_required(const CellMatrix& range, double& value, const std::string& message) {
    number_of(range, value, message, true);
}

void arg_to_bool(const CellMatrix& range, bool& value, const std::string& message) {
    const CellValue& cell = single_cell(range, message);
    // Booleans are tested first. A number counts as true when it is non-zero, so 2.5 gives true
    // and 0 gives false; a text or error cell throws.
    if (cell.IsBoolean()) value = cell.BooleanValue();
    else if (cell.IsANumber()) value = cell.NumericValue() != 0.0;
    else if (!cell.IsEmpty()) throw velquor::error(message);
}

void arg_to_string(const CellMatrix& range, std::string& value, const std::string& message) {
    string_of(range, value, message, false);
}

void arg_to_string_required(const CellMatrix& range, std::string& value, const std::string& message) {
    string_of(range, value, message, true);
}

void arg_to_text(const CellMatrix& range, std::string& value, const std::string& message) {
    const CellValue& cell = single_cell(range, message);
    // Any non-empty kind is accepted: a number 3 gives double_to_string(3), where arg_to_string
    // would throw.
    if (!cell.IsEmpty()) value = cell_to_string(cell);
}

void arg_cell_text(const CellMatrix& range, std::string& value, const std::string& message) {
    // Unlike arg_to_text, an empty cell overwrites value with the empty text that cell_to_string
    // returns for it.
    value = cell_to_string(single_cell(range, message));
}

}  // namespace velquor
