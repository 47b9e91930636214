// Cell references as a worksheet writes them: A1, $A$1, A1:C20, whole columns A:C, each
// optionally behind a sheet name ('other.csv'!A1:C20, other.csv!A1).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velquor::host::sheet {

// Excel's sheet size.
constexpr std::size_t k_max_rows = 1048576;
constexpr std::size_t k_max_columns = 16384;

// Rows and columns counted from 0; a whole-column reference spans every row of the sheet, as
// Excel hands it to a function.
struct Area {
    std::size_t first_row = 0, first_column = 0;
    std::size_t last_row = 0, last_column = 0;
    bool whole_columns = false;

    std::size_t rows() const { return last_row - first_row + 1; }
    std::size_t columns() const { return last_column - first_column + 1; }
    bool single_cell() const { return !whole_columns && rows() == 1 && columns() == 1; }
};

struct Reference {
    std::string sheet;  // empty: the book itself
    Area area;
};

// "A", "Z", "AA" ... for column 0, 25, 26 ...
std::string column_name(std::size_t column);
// "B3" for row 2, column 1.
std::string cell_name(std::size_t row, std::size_t column);

// A reference without a sheet part; nothing when the text is not one. Corners may come in any
// order (B2:A1 is A1:B2).
std::optional<Area> parse_area(std::string_view text);
// A reference with an optional sheet part; nothing when the text is not one.
std::optional<Reference> parse_reference(std::string_view text);

}  // namespace velquor::host::sheet
