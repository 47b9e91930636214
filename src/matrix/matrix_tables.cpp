#include "matrix/matrix_tables.h"

CellMatrix numbers_table(const row_matrix& m, bool widen) {
    const std::size_t rows = m.size(), cols = rows ? m[0].size() : 0;
    CellMatrix table(rows, cols);
    for (std::size_t i = 0; i < rows; ++i)
        for (std::size_t j = 0; j < cols; ++j) table(i, j) = m[i][j];
    table.set_widening(widen);
    return table;
}
