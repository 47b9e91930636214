// Percentiles as order statistics at the truncated position n * p, without interpolation.
#pragma once

#include <vector>

#include "core/row_matrix.h"

namespace velquor {

// One row per group, one column per probability (each between 0 and 1).
void percentiles_of(const std::vector<std::vector<double>>& groups, const std::vector<double>& probabilities,
                    row_matrix& result);

}  // namespace velquor
