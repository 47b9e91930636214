/*
 * Turns cells into the strings that converters use: header names, which either must come from a
 * text cell or may come from any cell, and data texts. Names and data texts differ only in the
 * trim mode passed to trim_string. header_line_names reads a whole header line through these
 * helpers.
 */
#include "header_cells.h"

#include "cell_values.h"
#include "core/error.h"

namespace velquor {

std::string text_header_name(const CellValue& cell, const char* failure) {
    // The text check comes first, so a non-text cell never reaches cell_text, and the caller
    // chooses the message thrown.
    if (!cell.IsText()) throw velquor::error(failure);
    std::string name = cell_text(cell);
    trim_string(name, 0);
    return name;
}

std::string any_header_name(const CellValue& cell) {
    std::string name = cell_to_string(cell);
    trim_string(name, 0);
    return name;
}

std::string data_text(const CellValue& cell) {
    std::string text = cell_to_string(cell);
    trim_string(text, 1);
    return text;
}

void header_line_names(const CellMatrix& range, bool transposed, bool text_only, std::vector<std::string>& names) {
    std::size_t rows = range.RowsInStructure(), cols = range.ColumnsInStructure();
    std::size_t count = transposed ? rows : cols;
    names.clear();
    // With no row (or no column when transposed) there is no header line, so names stays empty and
    // cell 0 is never read.
    if ((transposed ? cols : rows) == 0) return;
    names.reserve(count);
    for (std::size_t v = 0; v < count; ++v) {
        const CellValue cell = transposed ? range.CellAt(v, 0) : range.CellAt(0, v);
        names.push_back(text_only ? text_header_name(cell, "Headers for variable names must be strings")
                                  : any_header_name(cell));
    }
}

}  // namespace velquor
