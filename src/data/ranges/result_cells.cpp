#include "data/ranges/result_cells.h"

namespace velquor {

void copy_row_cells(const CellMatrix& from, std::size_t from_row, const std::vector<std::size_t>& columns,
                    CellMatrix& to, std::size_t to_row, std::size_t to_column) {
    // Read in place: a whole-column table is millions of cells, of which a row or two are copied.
    for (std::size_t k = 0; k < columns.size(); ++k) to(to_row, to_column + k) = from.CellAt(from_row, columns[k]);
}

CellMatrix with_cells(CellMatrix table, const CellValue& fill) {
    if (table.RowsInStructure() > 0 && table.ColumnsInStructure() > 0) return table;
    CellMatrix one(fill);
    one.set_widening(table.widening());
    return one;
}

}  // namespace velquor
