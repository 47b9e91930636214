/*
 * Sorts the rows, then walks runs of equal times, multiplying survival by (n - events) / n for the
 * n rows at risk and summing Greenwood terms for the standard error. The plot rows are derived
 * from the estimate rows afterwards.
 */
#include "stats/kaplan_meier.h"

#include <cmath>
#include <cstdint>

#include "core/error.h"
#include "data/row_sort.h"

namespace velquor {

row_matrix kaplan_meier_estimate(row_matrix& observations, row_matrix& plot) {
    if (observations.empty()) throw velquor::error("No data rows for the survival analysis");
    sort_rows_by_columns(observations, {1});
    std::int64_t at_risk = static_cast<std::int64_t>(observations.size());
    double survival = 1.0, greenwood = 0.0, events = 0.0, censored = 0.0;
    row_matrix estimate;
    for (std::size_t k = 0; k < observations.size(); ++k) {
        const double status = observations[k][1];
        censored += 1.0 - status;
        events += status;
        // Rows of one time are pooled, and only the last row of a run emits an estimate row.
        if (k + 1 < observations.size() && observations[k + 1][0] == observations[k][0]) continue;
        const double n = static_cast<double>(at_risk);
        survival *= (n - events) / n;
        // When all n at risk have events, survival falls to 0 and the term is skipped. Example: n
        // = 5 with one event gives survival 0.8, Greenwood sum 0.05 and standard error about
        // 0.179.
        if (n > events) greenwood += events / n / (n - events);
        const double se = std::sqrt(greenwood) * survival;
        const double low = survival - 1.96 * se, high = survival + 1.96 * se;
        estimate.push_back({observations[k][0], n, events, censored, survival, se, low > 0.0 ? low : 0.0,
                            1.0 > high ? high : 1.0});
        at_risk = static_cast<std::int64_t>(n - censored - events);
        events = censored = 0.0;
    }

    plot.clear();
    const double first = observations[0][0];
    plot.push_back({first > 0.0 ? 0.0 : first - 1.0, 1.0, 0.0, 1.0, 1.0, 0.0});
    for (const std::vector<double>& row : estimate) {
        // Before an event time, the prior level is repeated at that time to draw the flat part of
        // the step.
        if (row[2] > 0.0) {
            std::vector<double> level = plot.back();
            level[0] = row[0];
            level[5] = 0.0;
            plot.push_back(std::move(level));
        }
        plot.push_back({row[0], row[4], row[5], row[6], row[7], row[3] > 0.0 ? 1.0 : 0.0});
    }
    return estimate;
}

}  // namespace velquor
