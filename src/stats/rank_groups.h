// Equal-count rank groups: rows ranked by one column, ties sharing their mean rank, each rank
// mapped to a group 0 to numBins - 1.
#pragma once

#include <vector>

#include "core/row_matrix.h"

namespace velquor {

// result: the input rows in input order, each followed by its group. order > 0 ranks
// ascending, otherwise descending. column is 1-based. An empty input, a column out of range
// or numBins below 1 throw a message.
void rank_into_groups(const row_matrix& input, int column, int numBins, int order, row_matrix& result);

// The group of each value, in input order (numBins below 1 throws a message).
std::vector<int> rank_groups_of(const std::vector<double>& values, int numBins, int order);

// rank_into_groups in place.
void rank_column_groups(row_matrix& matrix, int column, int numBins, int order);

// Rank numbers (group + 1) of the flagged rows of column 0, in row order; 0 for the others. No
// flagged row leaves every entry 0.
std::vector<double> rank_numbers(const row_matrix& values, const std::vector<bool>& flags, int bins, int direction);

}  // namespace velquor
