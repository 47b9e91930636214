/*
 * Lays equally shaped numeric blocks side by side under their headings, below an optional title
 * row; the first block fixes the shape every block is read at.
 */
#include "matrix/matrix_blocks.h"

namespace velquor {

CellMatrix blocks_table(const std::string& title, const std::vector<std::string>& headings,
                        const std::vector<const row_matrix*>& blocks) {
    const std::size_t rows = blocks[0]->size(), cols = (*blocks[0])[0].size();
    const std::size_t top = title.empty() ? 1 : 2;
    // Each block takes cols + 1 columns, less the gap after the last one: two 3-column blocks give
    // 2 * 4 - 1 = 7 columns, with column 3 left empty.
    CellMatrix table(top + rows, blocks.size() * (cols + 1) - 1);
    if (!title.empty()) table(0, 0) = title;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const std::size_t left = b * (cols + 1);
        table(top - 1, left) = headings[b];
        for (std::size_t i = 0; i < rows; ++i)
            for (std::size_t j = 0; j < cols; ++j) table(top + i, left + j) = (*blocks[b])[i][j];
    }
    return table;
}

}  // namespace velquor
