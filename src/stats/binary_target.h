// The gate of every binary-target model: exactly two distinct values, recoded to 0 and 1.
#pragma once

#include <vector>

#include "core/row_matrix.h"

namespace velquor {

// levels and table as count_numeric_levels gives them for the target as found. Not two
// levels: throws "Variable have <L> categories. It must be binary" (a velquor::error) and leaves
// the target as it was. Otherwise the smaller value becomes 0 and the larger 1.
void check_binary_target(std::vector<double>& target, std::vector<double>& levels, row_matrix& table);

// The recoding of check_binary_target for two ascending levels: values below their midpoint
// become 0, the others 1; nothing changes when the levels are already 0 and 1.
void recode_binary_target(std::vector<double>& target, const std::vector<double>& levels);

}  // namespace velquor
