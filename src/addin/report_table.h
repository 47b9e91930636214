// Reports: titled blocks separated by one empty row, ending with the end marker and the
// function's name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/xlw/CellMatrix.h"

namespace velquor {

// "End of output: ", read by every report's end line.
extern const std::string end_of_output_marker;

// Replaces the table by rows x cols empty cells (widening flag true).
void reset_output_table(CellMatrix& table, uint32_t rows, uint32_t cols);

// Writes the cells from column `column` on, left to right.
void put_cells(CellMatrix& report, std::size_t row, std::size_t column, std::initializer_list<CellValue> cells);

}  // namespace velquor
