// The masked binary-target check and the weighted column statistics of the continuous-target
// report.
#include <cmath>
#include <limits>

#include "core/error.h"
#include "models/woe/xcont_binning.h"
#include "stats/binary_target.h"

namespace velquor {

// Counts masked-out entries of y as missing and passes only the present ones to the two-level
// check, which fills levels and table. Afterwards all of y, masked entries included, is recoded by
// those levels.
void check_binary_target_masked(std::vector<double>& y, const std::vector<bool>& y_mask, std::vector<double>& levels,
                                row_matrix& table, double& missing_count) {
    table.clear();
    missing_count = 0.0;
    std::vector<double> present;
    present.reserve(y.size());
    for (std::size_t i = 0; i < y.size(); ++i) {
        if (y_mask[i]) present.push_back(y[i]);
        else missing_count += 1.0;
    }
    check_binary_target(present, levels, table);
    recode_binary_target(y, levels);
}

// A single pass accumulates weighted sums of x, x², xy, y and y². Means, standard deviations and
// correlations come from these as weighted moments divided by the total weight W, for example
// variance = E[v²] − E[v]². Minimums and maximums ignore the weights.
void weighted_xy_column_stats(const row_matrix& x, const std::vector<double>& y, const std::vector<double>& w,
                              xy_column_stats& stats) {
    if (x.size() != y.size() || y.size() != w.size()) throw velquor::error("Data matrix is not conformable");
    const std::size_t p = x.empty() ? 0 : x[0].size();
    const double big = std::numeric_limits<double>::max();
    stats.x_min.assign(p, big);
    stats.x_max.assign(p, -big);
    stats.x_mean.assign(p, 0.0);
    stats.x_std.assign(p, 0.0);
    stats.correlation.assign(p, 0.0);
    std::vector<double> sxx(p, 0.0), sxy(p, 0.0);
    // The weighted sum of each column is accumulated directly in x_mean and is divided by W after
    // the loop.
    std::vector<double>& sx = stats.x_mean;
    double y_min = big, y_max = -big, sy = 0.0, syy = 0.0, W = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const std::vector<double>& row = x[i];
        const double wi = w[i], yi = y[i];
        for (std::size_t j = 0; j < p; ++j) {
            const double v = row[j];
            if (stats.x_min[j] > v) stats.x_min[j] = v;
            if (v > stats.x_max[j]) stats.x_max[j] = v;
            sx[j] += v * wi;
            sxx[j] += wi * v * v;
            sxy[j] += wi * v * yi;
        }
        if (y_min > yi) y_min = yi;
        if (yi > y_max) y_max = yi;
        sy += yi * wi;
        syy += wi * yi * yi;
        W += wi;
    }
    // A constant column can round a hair below zero variance: it has no spread, not NaN.
    auto spread = [](double variance) { return variance > 0.0 ? std::sqrt(variance) : 0.0; };
    stats.y_min = y_min;
    stats.y_max = y_max;
    stats.y_mean = sy / W;
    stats.y_std = spread(syy / W - stats.y_mean * stats.y_mean);
    // A standard deviation at or below 1e-8 is replaced by 1 so the division stays finite. For a
    // constant y, the correlation then equals the weighted covariance, which is about 0.
    const double s_y = stats.y_std > 1e-8 ? stats.y_std : 1.0;
    for (std::size_t j = 0; j < p; ++j) {
        const double mean = sx[j] / W;
        stats.x_mean[j] = mean;
        stats.x_std[j] = spread(sxx[j] / W - mean * mean);
        const double s_x = stats.x_std[j] > 1e-8 ? stats.x_std[j] : 1.0;
        stats.correlation[j] = (sxy[j] / W - stats.y_mean * mean) / s_x / s_y;
    }
}

}  // namespace velquor
