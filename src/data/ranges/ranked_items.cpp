/*
 * Ranks keys by sorting (key, index) rows on the key column and reading back the indexes.
 */
#include "data/ranges/ranked_items.h"

#include "core/matrix_utils.h"
#include "data/row_sort.h"

namespace velquor {

std::vector<std::size_t> positions_by_rank(const std::vector<double>& keys, int order) {
    row_matrix pairs = new_matrix(keys.size(), 2);
    for (std::size_t k = 0; k < keys.size(); ++k) {
        pairs[k][0] = keys[k];
        // Storing each key's index in a second column lets the sorted rows carry their original
        // positions with them.
        pairs[k][1] = static_cast<double>(k);
    }
    // The sign is flipped because a negative column number sorts descending. order 1 becomes -1
    // (descending), and -1 becomes 1 (ascending).
    sort_rows_by_columns(pairs, {-order});
    std::vector<std::size_t> positions(pairs.size());
    // Indexes are stored exactly as doubles; the 0.1 only guards the truncating cast.
    for (std::size_t q = 0; q < pairs.size(); ++q) positions[q] = static_cast<std::size_t>(pairs[q][1] + 0.1);
    return positions;
}

}  // namespace velquor
