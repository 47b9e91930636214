// Pieces shared by the weight-of-evidence reports.
#pragma once

#include <cstddef>
#include <string>

// put_cells, with which every report here is written.
#include "addin/report_table.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

// "Weight of Evidence": the title above the bin blocks and the label of the end line.
extern const char* const woe_report_label;

// A report of `rows` rows (the end line included) and `columns` columns; the end line is
// written in the last row.
CellMatrix new_woe_report(std::size_t rows, std::size_t columns);

}  // namespace velquor
