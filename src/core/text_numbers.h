// When a text counts as a number, how numbers become texts, trimming, and the zero tolerance.
// Cells and the data-file readers use the same rules, so a value reads the same from a range
// and from a file.
#pragma once

#include <cstddef>
#include <string>

namespace velquor {

// Decimal text of an int, as a standard stream writes it.
std::string int_to_string(int value);
// The %.16g text of a double.
std::string double_to_string(double value);
// Decimal-only atof: no "inf", "nan" or hexadecimal forms (those give 0 or their leading digits).
double vq_atof(const char* text);
// True when the whole text reads as one decimal number (leading white space allowed, trailing
// not); a text whose value overflows a double ("1e400") is not a number.
bool is_number_string(const std::string& text);
// The same two readings of a field [begin, end) that need not end in a NUL (file fields).
double vq_atof(const char* begin, const char* end);
bool is_number_string(const char* begin, const char* end);
// Both readings in one pass: value as vq_atof gives it, true when is_number_string holds.
bool read_number(const char* begin, const char* end, double& value);
// Bytes a buffer keeps readable after its texts for read_padded_number (core/padded_number.h).
constexpr std::size_t number_padding = 8;
// -2.220446049250313e-16 <= x <= 2.220446049250313e-16.
bool is_zero(double x);
// Removes " \t\n": mode 0 both ends, -1 the start only, any other mode the end only.
void trim_string(std::string& text, int mode);
// toupper of the classic locale on one byte: only a to z fold.
char ascii_toupper(char c);
// A double as a 32-bit int, truncated toward zero; NaN or out of range throws the message.
int checked_int(double value, const std::string& message);

}  // namespace velquor
