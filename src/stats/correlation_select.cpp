/*
 * Computes weighted Pearson correlations among the columns of x and between each column and y,
 * then chooses the variables to keep by greedily dropping one member of each highly correlated
 * pair. The short overload of weighted_xy_correlations discards the moments. The long one checks
 * shapes, makes two passes over the rows and hands the raw cross-product sums to
 * standardise_cross_products, which callers that sum their own cross products can also call
 * directly. select_by_correlation reads only the upper triangle of corr together with ycorr, so it
 * accepts the output of either path.
 */
#include "stats/correlation_select.h"

#include <cmath>
#include <set>

#include "core/error.h"

namespace velquor {

// The moments are filled into a local and then discarded.
void weighted_xy_correlations(const row_matrix& x, const std::vector<double>& y, const std::vector<double>& w,
                              row_matrix& corr, std::vector<double>& ycorr) {
    weighted_moments moments;
    weighted_xy_correlations(x, y, w, corr, ycorr, moments);
}

void weighted_xy_correlations(const row_matrix& x, const std::vector<double>& y, const std::vector<double>& w,
                              row_matrix& corr, std::vector<double>& ycorr, weighted_moments& moments) {
    // The row counts of x, y and w must agree first; after that, every row of x must have as many
    // columns as the first row, so an empty x gives p = 0 and empty outputs.
    if (x.size() != y.size() || y.size() != w.size())
        throw velquor::error("Input data matrices x, y, and w are not conformable");
    const std::size_t n = x.size(), p = n == 0 ? 0 : x[0].size();
    for (const auto& row : x)
        if (row.size() != p) throw velquor::error("Input data matrices x, y, and w are not conformable");
    // First pass: weighted means. Second pass: weighted cross products of the deviations, so a
    // large mean against a small spread keeps its digits.
    std::vector<double> mean(p, 0.0);
    double total = 0.0, mean_y = 0.0;
    // Weights are summed raw and never normalised, so the means are divided by total afterwards.
    // For example, w = {1, 3} with y = {2, 6} gives mean_y = (2 + 18) / 4 = 5.
    for (std::size_t t = 0; t < n; ++t) {
        for (std::size_t j = 0; j < p; ++j) mean[j] += w[t] * x[t][j];
        mean_y += w[t] * y[t];
        total += w[t];
    }
    for (double& m : mean) m /= total;
    mean_y /= total;
    // Only the diagonal and the upper triangle (k >= j) are accumulated;
    // standardise_cross_products fills the lower triangle by mirroring.
    corr.assign(p, std::vector<double>(p, 0.0));
    ycorr.assign(p, 0.0);
    double syy = 0.0;
    std::vector<double> d(p);
    for (std::size_t t = 0; t < n; ++t) {
        for (std::size_t j = 0; j < p; ++j) d[j] = x[t][j] - mean[j];
        const double dy = y[t] - mean_y;
        for (std::size_t j = 0; j < p; ++j) {
            const double wd = w[t] * d[j];
            for (std::size_t k = j; k < p; ++k) corr[j][k] += wd * d[k];
            ycorr[j] += wd * dy;
        }
        syy += w[t] * dy * dy;
    }
    // These must be set before the call, because standardise_cross_products takes the divisor from
    // moments.sum_weights.
    moments.sum_weights = total;
    moments.x_means = mean;
    moments.y_mean = mean_y;
    standardise_cross_products(syy, corr, ycorr, moments);
}

void standardise_cross_products(double syy, row_matrix& corr, std::vector<double>& ycorr, weighted_moments& moments) {
    const std::size_t p = ycorr.size();
    const double total = moments.sum_weights;
    moments.x_stds.resize(p);
    // This reads the diagonal sums before the loop below overwrites corr[j][j], so this step must
    // stay ahead of that loop.
    for (std::size_t j = 0; j < p; ++j) moments.x_stds[j] = std::sqrt(corr[j][j] / total);
    moments.y_std = std::sqrt(syy / total);
    // A spread of 1e-8 or less standardises with 1.
    auto scale = [](double s) { return s > 1e-8 ? s : 1.0; };
    std::vector<double> s(p);
    for (std::size_t j = 0; j < p; ++j) s[j] = scale(moments.x_stds[j]);
    const double s_y = scale(moments.y_std);
    // This only absorbs rounding overshoot, such as 1.0000000002 on the diagonal.
    auto clamp = [](double r) { return r > 1.0 ? 1.0 : (r < -1.0 ? -1.0 : r); };
    for (std::size_t j = 0; j < p; ++j) {
        // When the spread is above 1e-8, the diagonal becomes sum / total / s^2 = 1.
        for (std::size_t k = j; k < p; ++k) corr[j][k] = clamp(corr[j][k] / total / s[j] / s[k]);
        ycorr[j] = clamp(ycorr[j] / total / s[j] / s_y);
        // Row k < j was finished in an earlier outer iteration, so its upper entries already hold
        // final correlations.
        for (std::size_t k = 0; k < j; ++k) corr[j][k] = corr[k][j];
    }
}

void select_by_correlation(const row_matrix& corr, const std::vector<double>& ycorr, double cut_off,
                           row_matrix& pairs, std::vector<int>& keep, std::vector<int>& drop) {
    struct candidate {
        int winner, loser;
        double strength;
    };
    // p comes from ycorr, so corr must be at least p x p.
    const int p = static_cast<int>(ycorr.size());
    pairs.clear();
    std::vector<candidate> candidates;
    for (int i = 0; i + 1 < p; ++i)
        for (int j = i + 1; j < p; ++j) {
            const double r = corr[i][j];
            // Written negated so that a NaN correlation never forms a pair; both signs count
            // through fabs.
            if (!(std::fabs(r) >= cut_off)) continue;
            // Each row holds i, j, corr, ycorr[i], ycorr[j], with the indices stored as doubles.
            pairs.push_back({static_cast<double>(i), static_cast<double>(j), r, ycorr[i], ycorr[j]});
            // The member with the larger |ycorr| wins, and a tie goes to the lower index i; the
            // strength is the winner's |ycorr|.
            if (std::fabs(ycorr[i]) >= std::fabs(ycorr[j]))
                candidates.push_back({i, j, std::fabs(ycorr[i])});
            else
                candidates.push_back({j, i, std::fabs(ycorr[j])});
        }
    std::set<int> dropped;
    // Each round picks the strongest candidate (the earliest one on ties), drops every loser of
    // that winner, and removes every candidate that touches a dropped variable. The chosen
    // candidate always goes, so the loop ends. Example: corr[0][1] = 0.9 with cut_off 0.8 and
    // ycorr {0.5, 0.3, x} gives drop {1} and keep {0, 2}.
    while (!candidates.empty()) {
        std::size_t best = 0;
        for (std::size_t c = 1; c < candidates.size(); ++c)
            if (candidates[c].strength > candidates[best].strength) best = c;
        const int winner = candidates[best].winner;
        for (const candidate& c : candidates)
            if (c.winner == winner) dropped.insert(c.loser);
        std::vector<candidate> remaining;
        for (const candidate& c : candidates)
            if (!dropped.count(c.winner) && !dropped.count(c.loser)) remaining.push_back(c);
        candidates.swap(remaining);
    }
    keep.clear();
    // Both lists come out ascending: drop follows the set's order and keep follows index order.
    drop.assign(dropped.begin(), dropped.end());
    for (int j = 0; j < p; ++j)
        if (!dropped.count(j)) keep.push_back(j);
}

}  // namespace velquor
