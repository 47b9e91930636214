// Univariate statistics: moments, order-statistic percentiles and the five smallest and
// largest values of each variable.
#pragma once

#include <vector>

#include "core/row_matrix.h"

namespace velquor {

// One row of 30 figures per variable (missing count, count, sum, mean, stdev, extremes,
// percentiles at truncated positions, five smallest and five largest).
void univariate_stats(const std::vector<std::vector<double>>& values, const std::vector<int>& missing,
                      row_matrix& stats);

}  // namespace velquor
