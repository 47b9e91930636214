// Two-way frequency reports in TABLE or LIST layout.
#pragma once

#include <string>

#include "addin/mixed_tables.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

// Each variable is column 0 of its one-column table.
void build_two_way_table(std::string name1, const mixedTable& x1, std::string name2, const mixedTable& x2,
                         const CellMatrix& format, const CellMatrix& output, CellMatrix& result);

}  // namespace velquor
