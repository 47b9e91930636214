// The size of Excel's worksheet, and the refusal of a result that it cannot hold. A function
// whose result's size follows from its arguments checks it before any work, so that a mistyped
// count fails at once instead of computing for hours what no sheet can show.
#pragma once

#include <cstdint>
#include <string>

namespace velquor {

constexpr std::uint64_t sheet_rows = 1048576;
constexpr std::uint64_t sheet_columns = 16384;

// The rows and columns of a result table.
struct table_size {
    std::uint64_t rows, columns;
};

// "The result has R rows and C columns, more than Excel's sheet holds (...)".
std::string result_too_large_message(std::uint64_t rows, std::uint64_t columns);

// Throws velquor::error with that message when rows or columns exceed the sheet.
void check_result_fits_sheet(std::uint64_t rows, std::uint64_t columns);
inline void check_result_fits_sheet(table_size size) { check_result_fits_sheet(size.rows, size.columns); }

}  // namespace velquor
