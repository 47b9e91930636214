// The score bins shared by the binary and continuous gains tables: records ranked by score
// (column 2) in descending order into numBins rank groups, then summarised per group.
#pragma once

#include <cstddef>

#include "core/row_matrix.h"

namespace velquor {

// Columns of a summary row: the group, its type, the number of records, the sum of weights,
// then sum, min, max, weighted mean and spread of the actual value and of the score.
namespace score_bin {
enum column : std::size_t {
    group, type, count, weight,
    actual_sum, actual_min, actual_max, actual_mean, actual_std,
    score_sum, score_min, score_max, score_mean, score_std
};
}  // namespace score_bin

// rows: actual, score, weight. The first summary row covers every record, then one row per
// group present in ascending group number (so highest scores first). Needs a record.
row_matrix summarize_score_bins(const row_matrix& rows, int numBins);

// Throws unless every row holds at least actual, score and weight.
void require_three_columns(const row_matrix& rows);

}  // namespace velquor
