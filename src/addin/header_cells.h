// The texts that converters take from cells: names from header cells and data texts.
#pragma once

#include <string>
#include <vector>

#include "platform/xlw/CellMatrix.h"

namespace velquor {

// A name from a text cell, trimmed at both ends; any other cell throws the fixed text given.
std::string text_header_name(const CellValue& cell, const char* failure);
// A name from any cell: cell_to_string trimmed at both ends.
std::string any_header_name(const CellValue& cell);
// A data text: cell_to_string trimmed at the end.
std::string data_text(const CellValue& cell);

// The names of a table's header line: row 0, or column 0 when transposed; none when the range
// has no such line. With text_only, a header that is not a text throws
// "Headers for variable names must be strings"; otherwise any cell gives a name.
void header_line_names(const CellMatrix& range, bool transposed, bool text_only, std::vector<std::string>& names);

}  // namespace velquor
