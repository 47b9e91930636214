// How one cell becomes a number or a text, how numbers become texts, when a text counts as
// a number, trimming, and the zero tolerance. The data-file readers use the same rules, so a
// value reads the same from a range and from a file.
#pragma once

#include <string>

#include "platform/xlw/CellMatrix.h"

namespace velquor {

// Decimal text of an int, as a standard stream writes it.
std::string int_to_string(int value);
// The %.16g text of a double.
std::string double_to_string(double value);
// Decimal-only atof: no "inf", "nan" or hexadecimal forms (those give 0 or their leading digits).
double vq_atof(const char* text);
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
// The narrowed text of a text cell (wide texts keep the low 8 bits of each unit); any other
// cell throws "non string cell asked to be a string".
std::string cell_text(const CellValue& cell);
// True when the whole text reads as one decimal number (leading white space allowed, trailing
// not); a text whose value overflows a double ("1e400") is not a number.
bool is_number_string(const std::string& text);
// The same two readings of a field [begin, end) that need not end in a NUL (file fields).
double vq_atof(const char* begin, const char* end);
bool is_number_string(const char* begin, const char* end);
// Both readings in one pass: value as vq_atof gives it, true when is_number_string holds.
bool read_number(const char* begin, const char* end, double& value);
// Bytes a buffer keeps readable after its texts for read_padded_number (addin/padded_number.h).
constexpr std::size_t number_padding = 8;
// -2.220446049250313e-16 <= x <= 2.220446049250313e-16.
bool is_zero(double x);
// Removes " \t\n": mode 0 both ends, -1 the start only, any other mode the end only.
void trim_string(std::string& text, int mode);
// toupper of the classic locale on one byte: only a to z fold.
char ascii_toupper(char c);

}  // namespace velquor
