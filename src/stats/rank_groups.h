// Equal-count rank groups: rows ranked by one column, ties sharing their mean rank, each rank
// mapped to a group 0 to numBins - 1.
#pragma once

#include "addin/row_matrix.h"

// result: the input rows in input order, each followed by its group. order > 0 ranks
// ascending, otherwise descending. column is 1-based. An empty input, a column out of range
// or numBins below 1 throw a message.
void rank_into_groups(const row_matrix& input, int column, int numBins, int order, row_matrix& result);

// rank_into_groups in place.
void rank_column_groups(row_matrix& matrix, int column, int numBins, int order);
