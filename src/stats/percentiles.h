// Percentiles as order statistics at the truncated position n * p, without interpolation.
#pragma once

#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "stats/freq_kernels.h"

namespace velquor {

// One row per group, one column per probability (each between 0 and 1).
void percentiles_of(const std::vector<std::vector<double>>& groups, const std::vector<double>& probabilities,
                    row_matrix& result);

// The values of x grouped by the level of each row's label, one group per level in the order
// of the levels (count_label_levels: numeric when every label is a number, else texts in byte
// order).
struct label_groups {
    label_levels levels;
    std::vector<std::vector<double>> groups;
};
label_groups group_by_labels(const std::vector<double>& x, const std::vector<std::string>& labels);

}  // namespace velquor
