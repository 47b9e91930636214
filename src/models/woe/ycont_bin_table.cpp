/*
 * Builds lift tables for a continuous target and merges adjacent bins by Welch t-test.
 * t_test_policy scores a pair by minus welch_pair_pvalue and joins two bins into one with pooled
 * count, mean and spread. merge_bins_t_test runs merge_adjacent_bins with that policy, and
 * build_woe_table_ycont computes the cumulative, lift and R-square columns.
 */
#include "models/woe/ycont_bin_table.h"

#include <cmath>
#include <limits>

#include "models/woe/adjacent_merge.h"
#include "numeric/special_functions.h"

namespace velquor {

namespace {

// Double machine epsilon, the tolerance for equal means and for zero variance.
constexpr double epsilon = 2.220446049250313e-16;

// Scores are -p, so the largest p joins first.
struct t_test_policy {
    double pvalue;
    double score(const std::vector<double>& a, const std::vector<double>& b) const {
        return -welch_pair_pvalue(a, b);
    }
    bool usable(double s) const { return !std::isnan(s); }
    bool similar(double s) const { return -s > pvalue; }
    std::vector<double> join(const std::vector<double>& k, const std::vector<double>& k1) const {
        const double n = k[2] + k1[2];
        const double d = k[3] - k1[3];
        // The pooled spread keeps n as divisor: n 2, mean 1, std 0 joined with n 2, mean 3, std 0
        // gives n 4, mean 2, std 1.
        return {k[0] > k1[0] ? k1[0] : k[0], k1[1] > k[1] ? k1[1] : k[1], n, (k1[3] * k1[2] + k[3] * k[2]) / n,
                std::sqrt((k1[4] * k1[4] * k1[2] + k[4] * k[4] * k[2] + k1[2] * k[2] * (d * d) / n) / n)};
    }
};

}  // namespace

double welch_pair_pvalue(const std::vector<double>& first, const std::vector<double>& second) {
    const double ni = first[2], nj = second[2];
    double vi = first[4] * first[4], vj = second[4] * second[4];
    // Bin spreads divide by n; this turns them into sample variances.
    if (ni > 1.0) vi = vi * ni / (ni - 1.0);
    if (nj > 1.0) vj = vj * nj / (nj - 1.0);
    const double d = first[3] - second[3];
    if (d >= -epsilon && d <= epsilon) return 1.0;
    const double ai = vi / ni, aj = vj / nj, e = ai + aj;
    if (e >= -epsilon && e <= epsilon) return 0.0;
    const double t = std::fabs(d / std::sqrt(e));
    double df;
    if (ni <= 1.0 || nj <= 1.0) {
        df = ni + nj - 2.0;
        if (df < 1.0) df = 1.0;
    } else {
        // Welch-Satterthwaite degrees of freedom.
        df = e * e / (ai * ai / (ni - 1.0) + aj * aj / (nj - 1.0));
    }
    // A bin whose weights sum to 0 has no mean: its pairs have no p-value (rather than the
    // incomplete beta function failing on a not-a-number argument).
    if (std::isnan(t) || std::isnan(df)) return std::numeric_limits<double>::quiet_NaN();
    const double I = betai(df / 2.0, 0.5, df / (t * t + df));
    // The expression equals I, the regularized incomplete beta value that is the two-sided tail.
    // Example: n 2 each, means 1 and 3, std 1 give t about 1.41, df 2 and p about 0.29.
    return 2.0 * (1.0 - (1.0 - I / 2.0));
}

void build_woe_table_ycont(const row_matrix& bins, row_matrix& table) {
    const std::size_t B = bins.size();
    double N = 0.0, T = 0.0, Q = 0.0;
    for (const auto& bin : bins) {
        N += bin[2];
        T += bin[2] * bin[3];
        Q += bin[2] * (bin[4] * bin[4] + bin[3] * bin[3]);
    }
    table.assign(B + 1, std::vector<double>(12, 0.0));
    if (B == 0) return;
    // S is the overall standard deviation with divisor N, taken from the pooled sums of squares.
    const double M = T / N, S = std::sqrt(Q / N - M * M);
    double c = 0.0, u = 0.0, lo = 100.0, hi = -100.0, W = 0.0;
    for (std::size_t k = 0; k < B; ++k) {
        const double n = bins[k][2], mean = bins[k][3], std_dev = bins[k][4];
        c += n;
        u += n * mean;
        const double cum_n = c / N, cum_y = u / (M * N), lift = mean * 100.0 / M, gap = cum_n - cum_y;
        if (gap > hi) hi = gap;
        if (gap < lo) lo = gap;
        W += std_dev * n * std_dev;
        table[k] = {bins[k][0], bins[k][1], n, cum_n, mean, std_dev, cum_y, lift, gap, lo, hi, 0.0};
    }
    // W is the within-bin sum of squares, so R-square is the share of spread the bins explain.
    // Example: bins n 2 mean 1 and n 2 mean 3, both std 0, give M 2, S 1, gaps 0.25 then 0 and
    // R-square 1.
    const double r_square = 1.0 - W / (S * N * S);
    const auto& first = bins.front();
    const auto& last = bins.back();
    table[B] = {first[0] > last[0] ? last[0] : first[0], last[1] > first[1] ? last[1] : first[1], N, 1.0, M, S, 1.0,
                100.0, 0.0, lo, hi, r_square};
}

void merge_bins_t_test(const row_matrix& bins, double pvalue, int maxNumBins, row_matrix& output) {
    const t_test_policy policy{pvalue};
    merge_adjacent_bins(bins, static_cast<double>(maxNumBins), policy, output);
    for (auto& row : output) row.resize(5);
}

}  // namespace velquor
