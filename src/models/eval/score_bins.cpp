#include "models/eval/score_bins.h"

#include "core/error.h"
#include "stats/class_summary.h"
#include "stats/rank_groups.h"

namespace velquor {

row_matrix summarize_score_bins(const row_matrix& rows, int numBins) {
    row_matrix grouped, summary;
    rank_into_groups(rows, 2, numBins, -1, grouped);
    // Group (column 4) as the class; actual and score analysed; weight in column 3.
    summarize_by_class(grouped, {4}, {1, 2}, 3, 0, summary);
    return summary;
}

void require_three_columns(const row_matrix& rows) {
    for (const std::vector<double>& row : rows)
        if (row.size() < 3)
            throw velquor::error("Performance data must hold actual value, score and weight in every row");
}

}  // namespace velquor
