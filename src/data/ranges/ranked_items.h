// Ranking pairs by their numeric keys.
#pragma once

#include <cstddef>
#include <vector>

namespace velquor {

// The 0-based positions of the keys in rank order: descending keys for `order` 1, ascending
// for -1; a NaN key ranks last. Equal keys take consecutive ranks in no defined order.
std::vector<std::size_t> positions_by_rank(const std::vector<double>& keys, int order);

}  // namespace velquor
