// The gate of every binary-target model: exactly two distinct values, recoded to 0 and 1.
#pragma once

#include <vector>

#include "addin/row_matrix.h"

// levels and table as count_numeric_levels gives them for the target as found. Not two
// levels: throws "Variable have <L> categories. It must be binary" (a std::string) and leaves
// the target as it was. Otherwise the smaller value becomes 0 and the larger 1.
void check_binary_target(std::vector<double>& target, std::vector<double>& levels, row_matrix& table);
