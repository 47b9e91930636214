/*
 * Builds the tables that matrix worksheet functions return and sizes them ahead of time. The size
 * helpers compute rows and columns in 64 bits. The two labelled builders use them, and the check
 * functions hand the same sizes to check_result_fits_sheet, so a checked size is the built size.
 * numbers_table passes a flat row-major array to CellMatrix::FromNumbers rather than setting
 * cells.
 */
#include "matrix/matrix_tables.h"

#include <cstdint>

#include "core/sheet_limits.h"

namespace velquor {

namespace {

// A named square of p = 3 is 4 x 4, with one extra row and column for the names.
table_size named_square_size(std::uint64_t p) { return {p + 1, p + 1}; }

// An optional title row and a row of headings above the blocks, one empty column between them.
table_size blocks_table_size(bool titled, std::uint64_t count, std::uint64_t rows, std::uint64_t cols) {
    // Three titled 2 x 2 blocks give 2 + 2 = 4 rows and 3 * 3 - 1 = 8 columns.
    return {(titled ? 2 : 1) + rows, count * (cols + 1) - 1};
}

}  // namespace

CellMatrix numbers_table(const row_matrix& m, bool widen) {
    // The test on rows keeps an empty m from reading m[0].
    const std::size_t rows = m.size(), cols = rows ? m[0].size() : 0;
    // A block of numbers: no cell objects on the way to Excel.
    std::vector<double> numbers(rows * cols);
    for (std::size_t i = 0; i < rows; ++i)
        for (std::size_t j = 0; j < cols; ++j) numbers[i * cols + j] = m[i][j];
    CellMatrix table = CellMatrix::FromNumbers(rows, cols, std::move(numbers));
    table.set_widening(widen);
    return table;
}

CellMatrix named_square_table(const std::string& title, const std::vector<std::string>& names, const row_matrix& m) {
    const std::size_t p = m.size();
    const table_size size = named_square_size(p);
    CellMatrix table(size.rows, size.columns);
    table(0, 0) = title;
    for (std::size_t k = 0; k < p; ++k) {
        // names must hold at least p entries, and each row of m is read at p columns.
        table(k + 1, 0) = names[k];
        table(0, k + 1) = names[k];
        for (std::size_t j = 0; j < p; ++j) table(k + 1, j + 1) = m[k][j];
    }
    return table;
}

CellMatrix blocks_table(const std::string& title, const std::vector<std::string>& headings,
                        const std::vector<const row_matrix*>& blocks) {
    const std::size_t rows = blocks[0]->size(), cols = (*blocks[0])[0].size();
    const std::size_t top = title.empty() ? 1 : 2;
    const table_size size = blocks_table_size(!title.empty(), blocks.size(), rows, cols);
    CellMatrix table(size.rows, size.columns);
    if (!title.empty()) table(0, 0) = title;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const std::size_t left = b * (cols + 1);
        table(top - 1, left) = headings[b];
        for (std::size_t i = 0; i < rows; ++i)
            for (std::size_t j = 0; j < cols; ++j) table(top + i, left + j) = (*blocks[b])[i][j];
    }
    return table;
}

void check_named_square_fits(std::size_t p) { check_result_fits_sheet(named_square_size(p)); }

void check_blocks_table_fits(bool titled, std::size_t count, std::size_t rows, std::size_t cols) {
    check_result_fits_sheet(blocks_table_size(titled, count, rows, cols));
}

}  // namespace velquor
