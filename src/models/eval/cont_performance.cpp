/*
 * Computes weighted fit statistics of predictions against a continuous target and, on request, a
 * gains chart by predicted value. compute_cont_performance checks the rows and caps their count,
 * then makes two passes. The first pass gives the weighted means. The second pass gives the three
 * sums of squares around the actual mean, from which R-square, RMSE, adjusted R-square, F and its
 * p value follow. gains_chart turns the per-bin summaries of summarize_score_bins into cumulative
 * means and lifts.
 */
#include "models/eval/cont_performance.h"

#include <cmath>
#include <limits>
#include <vector>

#include "core/error.h"
#include "models/eval/score_bins.h"
#include "numeric/special_functions.h"

namespace velquor {

namespace {

constexpr double epsilon = 2.220446049250313e-16;

// The gains chart from the score bins.
row_matrix gains_chart(const row_matrix& rows, int numBins) {
    using namespace gains_table;
    // Row 0 of the summary covers every record; rows 1 onward are the groups present, highest
    // scores first.
    const row_matrix summary = summarize_score_bins(rows, numBins);
    const std::vector<double>& all = summary[0];
    const std::size_t bins = summary.size() - 1;

    // One row per bin plus the total row, every column starting at 0.
    row_matrix table(bins + 1, std::vector<double>(width, 0.0));
    double cum_weight = 0.0, cum_sum = 0.0;
    for (std::size_t b = 0; b <= bins; ++b) {
        // The total row repeats the bin columns over every record.
        const std::vector<double>& s = b < bins ? summary[b + 1] : all;
        std::vector<double>& row = table[b];
        // The total row leaves the running sums as they are and keeps decile 0. Its cumulative
        // mean is therefore the one reached after the last bin. For example, bins of weight 3 and
        // 1 with actual sums 3 and 0 give cumulative means 3/3 = 1 and then 3/4 = 0.75.
        if (b < bins) {
            cum_weight += s[score_bin::weight];
            cum_sum += s[score_bin::actual_sum];
            row[decile] = static_cast<double>(b + 1);
        }
        row[freq] = s[score_bin::weight];
        row[min_score] = s[score_bin::score_min];
        row[max_score] = s[score_bin::score_max];
        row[mean_score] = s[score_bin::score_mean];
        row[mean_actual] = s[score_bin::actual_mean];
        row[std_actual] = s[score_bin::actual_std];
        row[cum_mean_actual] = cum_sum / cum_weight;
        row[cum_lift] = row[cum_mean_actual] / all[score_bin::actual_mean];
    }
    // The final cumulative mean divided by itself.
    table[bins][cum_lift] = table[bins][cum_mean_actual] / table[bins][cum_mean_actual];
    return table;
}

}  // namespace

void compute_cont_performance(const row_matrix& rows, int numParams, int numBins, contPerformanceStats& stats) {
    require_three_columns(rows);
    // The record count is stored as a 32-bit int, so larger inputs are refused before the cast.
    if (rows.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw velquor::error("Too many records for the performance statistics");
    const double n = static_cast<double>(rows.size()), p = static_cast<double>(numParams);
    stats.numRecords = static_cast<std::int32_t>(rows.size());
    stats.numParams = numParams;

    double w_sum = 0.0, wy_sum = 0.0, wyhat_sum = 0.0;
    for (const std::vector<double>& row : rows) {
        w_sum += row[2];
        wy_sum += row[2] * row[0];
        wyhat_sum += row[2] * row[1];
    }
    const double y_mean = wy_sum / w_sum;
    stats.sumWeights = w_sum;
    stats.yMean = y_mean;
    stats.yPredMean = wyhat_sum / w_sum;

    // This pass needs y_mean from the first pass. ssr measures the predictions around the actual
    // mean, so it equals sst - sse only for fits where that identity holds.
    double sst = 0.0, ssr = 0.0, sse = 0.0;
    for (const std::vector<double>& row : rows) {
        const double w = row[2], total = row[0] - y_mean, regression = row[1] - y_mean, error = row[0] - row[1];
        sst += w * total * total;
        ssr += w * regression * regression;
        sse += w * error * error;
    }
    stats.sst = sst;
    stats.ssr = ssr;
    stats.sse = sse;

    const double r_square = 1.0 - sse / sst;
    stats.rSquare = r_square;
    // RMSE uses n - p degrees of freedom and is 0 when there are none. With n = 10, p = 3 and sse
    // = 14, it is sqrt(14 / 7) ≈ 1.414.
    stats.rmse = n > p ? std::sqrt(sse / (n - p)) : 0.0;
    stats.coeffVar = stats.rmse / y_mean;
    // With R-square 0.8, n = 10 and p = 3, this gives 1 - 0.2 * 9 / 7 ≈ 0.743.
    stats.adjRSquare = n > p ? 1.0 - (1.0 - r_square) * (n - 1.0) / (n - p) : r_square;
    stats.fValue = 0.0;
    stats.pValue = 1.0;
    // F needs at least one model degree of freedom, some residual degrees of freedom, and 1 -
    // R-square away from 0 so the quotient stays finite.
    if (p > 1.0 && n > p && std::fabs(1.0 - r_square) > epsilon) {
        const double f = (r_square / (1.0 - r_square)) * (n - p) / (p - 1.0);
        // With R-square 0.8, n = 10 and p = 3, F = 4 * 7 / 2 = 14. The beta argument 28 / (28 + 7)
        // = 0.8 works out to R-square itself.
        stats.fValue = f;
        // betai needs its x inside [0, 1]: a NaN F (sst of 0) has no p value to give.
        if (f > 0.0)
            stats.pValue = 1.0 - betai((p - 1.0) / 2.0, (n - p) / 2.0, f * (p - 1.0) / (f * (p - 1.0) + (n - p)));
    }

    // With numBins below 1, gainsTable is left as the caller passed it.
    if (numBins >= 1) stats.gainsTable = gains_chart(rows, numBins);
}

}  // namespace velquor
