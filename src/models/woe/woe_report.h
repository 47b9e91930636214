// Pieces shared by the weight-of-evidence reports.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>

#include "platform/xlw/CellMatrix.h"

// "Weight of Evidence": the title above the bin blocks and the label of the end line.
extern const char* const woe_report_label;

// Writes the cells from column `column` on, left to right.
void put_cells(CellMatrix& report, std::size_t row, std::size_t column, std::initializer_list<CellValue> cells);

// A report of `rows` rows (the end line included) and `columns` columns; the end line is
// written in the last row.
CellMatrix new_woe_report(std::size_t rows, std::size_t columns);
