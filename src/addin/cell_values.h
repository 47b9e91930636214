// How one cell becomes a number or a text, by the rules of core/text_numbers.h, which the
// data-file readers share.
#pragma once

#include <string>

#include "core/text_numbers.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

// Number: its value; text: vq_atof of the narrowed text; boolean: 1 or 0; otherwise 0. Never fails.
double cell_to_double(const CellValue& cell);
// The number of cell (i, j) of a range, directly (a cell of another kind throws "non number cell
// asked to be a number") or leniently (cell_to_double); neither makes the range's cells.
inline double number_at(const CellMatrix& range, std::size_t i, std::size_t j) {
    double x;
    return range.NumberAt(i, j, x) ? x : range.CellAt(i, j).NumericValue();
}
inline double lenient_number_at(const CellMatrix& range, std::size_t i, std::size_t j) {
    double x;
    return range.NumberAt(i, j, x) ? x : cell_to_double(range.CellAt(i, j));
}
// Text: the narrowed text untrimmed; number: double_to_string; boolean: "TRUE"/"FALSE"; else "".
std::string cell_to_string(const CellValue& cell);
// Text cells only (a to z folded); else throws "non string cell asked to be a string".
std::string cell_to_upper_string(const CellValue& cell);
// The narrowed text of a text cell (wide texts through the add-in's code page, see
// core/text_codec.h); any other cell throws "non string cell asked to be a string".
std::string cell_text(const CellValue& cell);

}  // namespace velquor
