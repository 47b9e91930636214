/*
 * Builds WOE tables for a binary target and merges adjacent bins by chi-square. woe_of_group gives
 * one bin's odds ratio, share and WOE, and build_woe_table_ybin accumulates cumulative shares,
 * information value and KS over the bins. merge_bins_chi_square runs merge_adjacent_bins with
 * chi_square_policy, which scores a pair by chi_square_pair_statistic and joins while the score is
 * under the critical value.
 */
#include "models/woe/ybin_bin_table.h"

#include <cmath>
#include <limits>

#include "models/woe/adjacent_merge.h"
#include "numeric/special_functions.h"

namespace velquor {

namespace {

constexpr double guard = 1e-30;

struct chi_square_policy {
    double critical;
    double score(const std::vector<double>& a, const std::vector<double>& b) const {
        return chi_square_pair_statistic(a, b);
    }
    // A statistic is taken only when strictly below the largest finite double.
    bool usable(double s) const { return s < std::numeric_limits<double>::max(); }
    // The statistic is never negative, so a critical value of 0 (p-value 1) makes no pair similar
    // and only the maxNumBins limit merges.
    bool similar(double s) const { return s < critical; }
    std::vector<double> join(const std::vector<double>& first, const std::vector<double>& second) const {
        return {first[0] > second[0] ? second[0] : first[0], second[1] > first[1] ? second[1] : first[1],
                second[2] + first[2], second[3] + first[3]};
    }
};

}  // namespace

woe_cell_values woe_of_group(double c1, double c0, double C1, double C0) {
    const double p1 = c1 / (C1 + guard), p0 = c0 / (C0 + guard);
    // Example: totals C1 10 and C0 30 with a bin of 5 and 5 give shares 0.5 and 1/6, odds ratio
    // 300, share of one 0.5 and WOE log 3, about 1.10.
    return {p1 * 100.0 / (p0 + guard), c1 / (c0 + c1 + guard), std::log((p1 + guard) / (p0 + guard))};
}

void build_woe_table_ybin(const row_matrix& bins, row_matrix& table) {
    const std::size_t n = bins.size();
    double C1 = 0.0, C0 = 0.0;
    for (const auto& bin : bins) {
        C1 += bin[2];
        C0 += bin[3];
    }
    table.assign(n + 1, std::vector<double>(12, 0.0));
    if (n == 0) return;
    const double A1 = C1 + guard, A0 = C0 + guard;
    double S1 = 0.0, S0 = 0.0, iv = 0.0, ks = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        const double c1 = bins[k][2], c0 = bins[k][3];
        S1 += c1;
        S0 += c0;
        const double F1 = S1 / A1, F0 = S0 / A0;
        const woe_cell_values v = woe_of_group(c1, c0, C1, C0);
        const double p1 = c1 / A1, p0 = c0 / A0;
        // The bin's information value term, (p1 - p0) times WOE; about 0.366 in the example above.
        const double part = (p1 - p0) * v.woe;
        iv += part;
        const double d = std::fabs(F1 - F0);
        if (d > ks) ks = d;
        table[k] = {bins[k][0], bins[k][1], c0 + c1, c1, F1, c0, F0, v.odds_ratio, v.share_of_one, v.woe, part, d};
    }
    const auto& first = bins.front();
    const auto& last = bins.back();
    table[n] = {first[0] > last[0] ? last[0] : first[0],
                last[1] > first[1] ? last[1] : first[1],
                C0 + C1,
                C1,
                1.0,
                C0,
                1.0,
                100.0,
                C1 / (C0 + C1 + guard),
                0.0,
                iv,
                ks};
}

double chi_square_pair_statistic(const std::vector<double>& first, const std::vector<double>& second) {
    const double a = first[2], b = first[3], c = second[2], d = second[3];
    const double cross = a * d - b * c;
    // Example: bins (5, 5) and (0, 10) give 20 times 50 squared over 10 times 10 times 5 times 15,
    // about 6.67.
    return (a + b + c + d) * (cross * cross) / (a + b + guard) / (c + d + guard) / (a + c + guard) / (b + d + guard);
}

double chi_square_critical(double pvalue) {
    const double q = 1.0 - pvalue;
    if (q < 1e-30) return 0.0;
    if (q > 0.9999999999999999) return 10000.0;
    // Twice igami(0.5, p) is the chi-square quantile with one degree of freedom; a p-value of 0.05
    // gives about 3.84.
    return 2.0 * igami(0.5, 1.0 - q);
}

void merge_bins_chi_square(const row_matrix& bins, double pvalue, double maxNumBins, row_matrix& output) {
    const chi_square_policy policy{chi_square_critical(pvalue)};
    // Rows are cut to four values only when merge_adjacent_bins reports a join.
    if (merge_adjacent_bins(bins, maxNumBins, policy, output))
        for (auto& row : output) row.resize(4);
}

}  // namespace velquor
