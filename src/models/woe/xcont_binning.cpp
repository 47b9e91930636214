/*
 * Bins each numeric column of x against a weighted y. predictor_split.take splits one column's
 * observations into usable rows and a missing-x total, and summarize cuts the usable x into rank
 * groups and summarizes each. for_each_predictor runs this per column and hands split and summary
 * to a visitor. The two public functions turn summary rows into bins, merge them (chi-square for a
 * 0/1 target, Welch t-test for a continuous one) and store, per column and in column order, bin
 * tables and the missing-group figures, after clearing their outputs.
 */
#include "models/woe/xcont_binning.h"

#include <cmath>

#include "models/woe/ybin_bin_table.h"
#include "models/woe/ycont_bin_table.h"
#include "stats/class_summary.h"
#include "stats/rank_groups.h"

namespace velquor {

namespace {

// The usable observations of one predictor as columns, in observation order, and the totals
// of its missing-x group. The buffers are reused from one predictor to the next.
struct predictor_split {
    std::vector<double> x, y, w;
    double missing_count = 0.0, missing_w = 0.0, missing_wy = 0.0, missing_wyy = 0.0;

    void take(const row_matrix& X, const bool_matrix& x_mask, const std::vector<double>& Y,
              const std::vector<bool>& y_mask, const std::vector<double>& W, const std::vector<bool>& w_mask,
              std::size_t j) {
        x.clear();
        y.clear();
        w.clear();
        missing_count = missing_w = missing_wy = missing_wyy = 0.0;
        for (std::size_t i = 0; i < X.size(); ++i) {
            // Rows without target or weight take part in neither the bins nor the missing group.
            if (!y_mask[i] || !w_mask[i]) continue;
            if (x_mask[i][j]) {
                x.push_back(X[i][j]);
                y.push_back(Y[i]);
                w.push_back(W[i]);
            } else {
                missing_count += 1.0;
                missing_w += W[i];
                missing_wy += W[i] * Y[i];
                // Sum of w times y squared, used for the spread of the missing group in
                // bin_woe_xcont_ycont.
                missing_wyy += Y[i] * Y[i] * W[i];
            }
        }
    }

    // One summary row per rank group that occurs, groups ascending: group, type, count,
    // weight sum, then sum, min, max, mean and standard deviation of x and then of y.
    void summarize(int initialNumBins, row_matrix& summary) const {
        const std::vector<int> groups = rank_groups_of(x, initialNumBins, 1);
        summarize_by_group_number(groups, {&x, &y}, w, summary);
    }
};

// Summary row positions.
constexpr std::size_t s_count = 2, s_weight = 3, s_x_min = 5, s_x_max = 6, s_y_sum = 9, s_y_mean = 12, s_y_std = 13;

// Calls visit(split, summary) for every predictor in column order, the summary empty when
// the predictor has no usable observation.
template <typename Visit>
void for_each_predictor(const row_matrix& x, const bool_matrix& x_mask, const std::vector<double>& y,
                        const std::vector<bool>& y_mask, const std::vector<double>& w, const std::vector<bool>& w_mask,
                        int initialNumBins, Visit visit) {
    predictor_split split;
    row_matrix summary;
    const std::size_t p = x.empty() ? 0 : x[0].size();
    for (std::size_t j = 0; j < p; ++j) {
        split.take(x, x_mask, y, y_mask, w, w_mask, j);
        summary.clear();
        // With no usable observation the summary stays empty, so the visitor builds its tables
        // from no bins, which gives one row of zeros.
        if (!split.x.empty()) split.summarize(initialNumBins, summary);
        visit(split, summary);
    }
}

}  // namespace

void bin_woe_xcont_ybin(const row_matrix& x, const bool_matrix& x_mask, const std::vector<double>& y,
                        const std::vector<bool>& y_mask, const std::vector<double>& w, const std::vector<bool>& w_mask,
                        int initialNumBins, double pvalue, int maxNumBins, std::vector<row_matrix>& final_tables,
                        std::vector<std::vector<double>>& missing_groups) {
    final_tables.clear();
    missing_groups.clear();
    row_matrix bins, merged, table;
    for_each_predictor(x, x_mask, y, y_mask, w, w_mask, initialNumBins,
                       [&](const predictor_split& split, const row_matrix& summary) {
                           // Pushed for every column, zeros when nothing is missing, so index j
                           // matches final_tables.
                           missing_groups.push_back({split.missing_count, split.missing_w, split.missing_wy});
                           bins.clear();
                           for (const auto& s : summary)
                               bins.push_back({s[s_x_min], s[s_x_max], s[s_y_sum], s[s_weight] - s[s_y_sum]});
                           merge_bins_chi_square(bins, pvalue, static_cast<double>(maxNumBins), merged);
                           build_woe_table_ybin(merged, table);
                           final_tables.push_back(std::move(table));
                       });
}

void bin_woe_xcont_ycont(const row_matrix& x, const bool_matrix& x_mask, const std::vector<double>& y,
                         const std::vector<bool>& y_mask, const std::vector<double>& w,
                         const std::vector<bool>& w_mask, int initialNumBins, double pvalue, int maxNumBins,
                         std::vector<row_matrix>& initial_tables, std::vector<row_matrix>& final_tables,
                         std::vector<std::vector<double>>& missing_groups) {
    initial_tables.clear();
    final_tables.clear();
    missing_groups.clear();
    row_matrix bins, merged, table;
    for_each_predictor(x, x_mask, y, y_mask, w, w_mask, initialNumBins, [&](const predictor_split& split,
                                                                           const row_matrix& summary) {
        // Four zeros stand for a column with no missing x.
        std::vector<double> group(4, 0.0);
        const double count = split.missing_count;
        if (count > 0.0) {
            const double mean = split.missing_wy / split.missing_w;
            double std_dev = 0.0;
            if (count > 1.0) {
                // Rounding can take an all-equal group a hair below zero: no spread, not NaN.
                const double v = split.missing_wyy / (count - 1.0) - mean * mean * split.missing_w / (count - 1.0);
                std_dev = v > 0.0 ? std::sqrt(v) : 0.0;
            }
            group = {count, split.missing_w, mean, std_dev};
        }
        missing_groups.push_back(std::move(group));
        bins.clear();
        for (const auto& s : summary) bins.push_back({s[s_x_min], s[s_x_max], s[s_count], s[s_y_mean], s[s_y_std]});
        // The initial table comes from the unmerged rank groups; table is then moved out and
        // refilled by the next build call.
        build_woe_table_ycont(bins, table);
        initial_tables.push_back(std::move(table));
        merge_bins_t_test(bins, pvalue, maxNumBins, merged);
        build_woe_table_ycont(merged, table);
        final_tables.push_back(std::move(table));
    });
}

}  // namespace velquor
