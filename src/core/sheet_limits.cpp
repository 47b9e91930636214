/*
 * Formats and throws the error for a result larger than the worksheet.
 */
#include "core/sheet_limits.h"

#include "core/error.h"

namespace velquor {

namespace {
std::string count_text(std::uint64_t n, const char* thing) {
    // 1 gives "1 row", and 16384 gives "16384 columns".
    return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
}
}  // namespace

std::string result_too_large_message(std::uint64_t rows, std::uint64_t columns) {
    return "The result has " + count_text(rows, "row") + " and " + count_text(columns, "column") +
           ", more than Excel's sheet holds (" + count_text(sheet_rows, "row") + ", " +
           count_text(sheet_columns, "column") + ")";
}

void check_result_fits_sheet(std::uint64_t rows, std::uint64_t columns) {
    // A size equal to a limit passes; 1048577 rows throws even with one column.
    if (rows > sheet_rows || columns > sheet_columns) throw error(result_too_large_message(rows, columns));
}

}  // namespace velquor
