// The report of the transportation and assignment solvers: a title, the total cost, and the
// labelled allocation with the total of each row and column.
#pragma once

#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

CellMatrix allocation_report(const char* title, const char* block_title, double total,
                             const std::vector<std::string>& row_labels, const std::vector<std::string>& column_labels,
                             const row_matrix& allocation);

}  // namespace velquor
