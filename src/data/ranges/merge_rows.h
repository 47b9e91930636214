// Pairing the rows of two tables by one numeric key: each row of the first table with the
// first (topmost) row of the second holding an equal key.
#pragma once

#include <cstddef>
#include <vector>

namespace velquor {

struct key_match {
    double key;
    std::size_t row1;  // 0-based row of the first table
    std::size_t row2;  // 0-based row of the second table
};

// One match per row of `keys1` that finds a partner, in the order of `keys1`. Keys are equal
// only when exactly equal as doubles; a NaN equals nothing. The second table's keys are
// indexed once, so the work grows with the sum of the row counts, not their product.
std::vector<key_match> merge_rows(const std::vector<double>& keys1, const std::vector<double>& keys2);

}  // namespace velquor
