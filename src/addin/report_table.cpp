/*
 * Holds the report end marker and two table helpers: one replaces the table by empty cells, one
 * writes cells left to right.
 */
#include "report_table.h"

namespace velquor {

const std::string end_of_output_marker = "End of output: ";

void reset_output_table(CellMatrix& table, uint32_t rows, uint32_t cols) { table = CellMatrix(rows, cols); }

void put_cells(CellMatrix& report, std::size_t row, std::size_t column, std::initializer_list<CellValue> cells) {
    for (const CellValue& cell : cells) report(row, column++) = cell;
}

}  // namespace velquor
