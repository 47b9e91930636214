// Moving cells from argument tables into results, kind for kind, and the one rule for
// results that would have no cells.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/xlw/CellMatrix.h"

namespace velquor {

// Copies the cells of row `from_row` of `from`, in the listed columns, into row `to_row` of
// `to` from column `to_column` on.
void copy_row_cells(const CellMatrix& from, std::size_t from_row, const std::vector<std::size_t>& columns,
                    CellMatrix& to, std::size_t to_row, std::size_t to_column = 0);

// A table without rows or columns would reach Excel as nothing at all: it becomes one cell
// holding `fill`, keeping the table's widening flag.
CellMatrix with_cells(CellMatrix table, const CellValue& fill);

}  // namespace velquor
