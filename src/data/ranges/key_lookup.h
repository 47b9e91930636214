// First-match look-up of key combinations in the key columns of a table, through a hash index
// that keeps the topmost of equal rows, so the answer is the one a scan from the top gives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/row_matrix.h"

namespace velquor {

inline constexpr std::size_t no_matching_row = SIZE_MAX;

// data_keys[k][r] is the text of key column k in data row r (data_rows rows in every column);
// key_rows[p][k] the value looked up for key column k. For each key row: the first data row
// whose texts all equal it (exact, case-sensitive), or no_matching_row. Without key columns
// every data row matches.
std::vector<std::size_t> first_matching_rows(const std::vector<std::vector<std::string>>& data_keys,
                                             std::size_t data_rows, const string_matrix& key_rows);

}  // namespace velquor
