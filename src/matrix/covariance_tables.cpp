/*
 * Lays a p x p matrix out as a (p + 1)-square table with a title at the top left and the names
 * along both edges.
 */
#include "matrix/covariance_tables.h"

namespace velquor {

CellMatrix named_square_table(const std::string& title, const std::vector<std::string>& names, const row_matrix& m) {
    const std::size_t p = m.size();
    CellMatrix table(p + 1, p + 1);
    table(0, 0) = title;
    for (std::size_t k = 0; k < p; ++k) {
        table(k + 1, 0) = names[k];
        table(0, k + 1) = names[k];
        for (std::size_t j = 0; j < p; ++j) table(k + 1, j + 1) = m[k][j];
    }
    return table;
}

}  // namespace velquor
