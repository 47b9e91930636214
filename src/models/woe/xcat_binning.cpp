/*
 * Turns each text column of x into bins for the WOE tables, without weights. count_xcat_levels
 * collects each distinct text's count, sum and sum of squares of y and orders the levels.
 * bin_each_predictor then makes every level a one-level bin keyed by its index in that order and
 * hands the bins to the target's merge and table builder. bin_woe_xcat_ybin merges by chi-square
 * and bin_woe_xcat_ycont by Welch t-test; both write one level list and one bin table per column.
 */
#include "models/woe/xcat_binning.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string_view>
#include <unordered_map>

#include "models/woe/ybin_bin_table.h"
#include "models/woe/ycont_bin_table.h"

namespace velquor {

void count_xcat_levels(const string_matrix& x, std::size_t j, const std::vector<double>& y, xcat_level_stats& levels) {
    // The texts stay in x while they are counted; only each level's first text is copied.
    std::unordered_map<std::string_view, std::size_t> index;
    std::vector<std::string_view> texts;
    std::vector<double> count, sum, squares;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const std::string_view text = x[i][j];
        // try_emplace keeps the first index for a repeated text, so k is the level's index by
        // first appearance; added marks a new level, which gets zeroed accumulators.
        const auto [found, added] = index.try_emplace(text, texts.size());
        if (added) {
            texts.push_back(text);
            count.push_back(0.0);
            sum.push_back(0.0);
            squares.push_back(0.0);
        }
        const std::size_t k = found->second;
        count[k] += 1.0;
        sum[k] += y[i];
        squares[k] += y[i] * y[i];
    }
    // Rate order, equal rates by text; a rate that is not a number goes last.
    std::vector<std::size_t> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    std::vector<double> rate(texts.size());
    // Every level has a count of at least 1, so a rate is NaN only when a y of that level is NaN.
    for (std::size_t k = 0; k < texts.size(); ++k) rate[k] = sum[k] / count[k];
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const bool a_nan = std::isnan(rate[a]), b_nan = std::isnan(rate[b]);
        // a comes first exactly when only b is NaN, and two NaN rates fall through to text order.
        // Example: rates c 0.2, a 0.5, b 0.5 sort as c, a, b.
        if (a_nan != b_nan) return b_nan;
        if (!a_nan && rate[a] != rate[b]) return rate[a] < rate[b];
        return texts[a] < texts[b];
    });
    levels.texts.clear();
    levels.texts.reserve(order.size());
    levels.count.clear();
    levels.sum.clear();
    levels.sum_of_squares.clear();
    for (std::size_t k : order) {
        // The only copy of the text; after this the levels no longer depend on x.
        levels.texts.emplace_back(texts[k]);
        levels.count.push_back(count[k]);
        levels.sum.push_back(sum[k]);
        levels.sum_of_squares.push_back(squares[k]);
    }
}

namespace {

// Per predictor: count its levels, turn each into its initial bin (initial_bin(stats, k)), merge
// and build the table (merge_and_tabulate(bins, table)).
template <typename InitialBin, typename MergeAndTabulate>
void bin_each_predictor(const string_matrix& x, const std::vector<double>& y,
                        std::vector<std::vector<std::string>>& levels, std::vector<row_matrix>& binTables,
                        InitialBin initial_bin, MergeAndTabulate merge_and_tabulate) {
    const std::size_t p = x.empty() ? 0 : x[0].size();
    levels.assign(p, {});
    binTables.assign(p, {});
    xcat_level_stats stats;
    row_matrix bins;
    for (std::size_t j = 0; j < p; ++j) {
        // stats.texts was moved out in the previous pass; count_xcat_levels clears it before
        // refilling, so reusing stats is valid.
        count_xcat_levels(x, j, y, stats);
        bins.resize(stats.texts.size());
        for (std::size_t k = 0; k < bins.size(); ++k) bins[k] = initial_bin(stats, k);
        merge_and_tabulate(bins, binTables[j]);
        levels[j] = std::move(stats.texts);
    }
}

}  // namespace

void bin_woe_xcat_ybin(const string_matrix& x, const std::vector<double>& y, double pvalue, int maxNumBins,
                       std::vector<std::vector<std::string>>& levels, std::vector<row_matrix>& binTables) {
    row_matrix merged;
    bin_each_predictor(
        x, y, levels, binTables,
        [](const xcat_level_stats& s, std::size_t k) -> std::vector<double> {
            const double key = static_cast<double>(k);
            // With y coded 0 and 1, sum is the number of ones and count minus sum the number of
            // zeros: a level with y 1, 0, 1 becomes {k, k, 2, 1}.
            return {key, key, s.sum[k], s.count[k] - s.sum[k]};
        },
        [&](const row_matrix& bins, row_matrix& table) {
            merge_bins_chi_square(bins, pvalue, static_cast<double>(maxNumBins), merged);
            build_woe_table_ybin(merged, table);
        });
}

void bin_woe_xcat_ycont(const string_matrix& x, const std::vector<double>& y, double pvalue, int maxNumBins,
                        std::vector<std::vector<std::string>>& levels, std::vector<row_matrix>& binTables) {
    row_matrix merged;
    bin_each_predictor(
        x, y, levels, binTables,
        [](const xcat_level_stats& s, std::size_t k) -> std::vector<double> {
            const double n = s.count[k], mean = s.sum[k] / n;
            // Equal targets can leave a radicand a hair below zero: no spread, not a NaN.
            const double variance = s.sum_of_squares[k] / n - mean * mean;
            const double key = static_cast<double>(k);
            return {key, key, n, mean, variance > 0.0 ? std::sqrt(variance) : 0.0};
        },
        [&](const row_matrix& bins, row_matrix& table) {
            merge_bins_t_test(bins, pvalue, maxNumBins, merged);
            build_woe_table_ycont(merged, table);
        });
}

}  // namespace velquor
