// Column numbers given in cells: doubles become 0-based indexes only when they lie inside the
// table (NaN and huge values never reach an integer conversion); and which columns of a table an
// indicator list keeps.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace velquor {

// `c` is already a whole 0-based number; true, with `column` set, when 0 <= c < width.
bool to_column_index(double c, std::size_t width, std::size_t& column);

// Each number x truncated toward zero, then lowered by one; any outside the table throws `message`.
std::vector<std::size_t> truncated_column_indexes(const std::vector<double>& numbers, std::size_t width,
                                                  const std::string& message);

// The 0-based columns j < indicators.size() whose indicator is above 0, in order; columns
// without an indicator are dropped. More indicators than `width` columns throws.
std::vector<std::size_t> kept_columns(const std::vector<double>& indicators, std::size_t width);
// Each number x lowered by one, then truncated toward zero (0.5 is column 1); any outside throws `message`.
std::vector<std::size_t> lowered_column_indexes(const std::vector<double>& numbers, std::size_t width,
                                                const std::string& message);

// The 0-based columns j < indicators.size() whose indicator is above 0, in order; columns
// without an indicator are dropped. More indicators than `width` columns throws.
std::vector<std::size_t> kept_columns(const std::vector<double>& indicators, std::size_t width);

}  // namespace velquor
