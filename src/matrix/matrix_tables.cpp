#include "matrix/matrix_tables.h"

namespace velquor {

CellMatrix numbers_table(const row_matrix& m, bool widen) {
    const std::size_t rows = m.size(), cols = rows ? m[0].size() : 0;
    // A block of numbers: no cell objects on the way to Excel.
    std::vector<double> numbers(rows * cols);
    for (std::size_t i = 0; i < rows; ++i)
        for (std::size_t j = 0; j < cols; ++j) numbers[i * cols + j] = m[i][j];
    CellMatrix table = CellMatrix::FromNumbers(rows, cols, std::move(numbers));
    table.set_widening(widen);
    return table;
}

}  // namespace velquor
