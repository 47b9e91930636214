/*
 * Flags each value as regular (1) or outlier (0) against a band built from the last numPoints
 * regular values. Only regular values are appended to the history, so an outlier never widens a
 * later band.
 */
#include "timeseries/diagnostics/outliers.h"

#include <cstddef>

#include "stats/column_stats.h"

namespace velquor {

std::vector<int> outlier_flags(const std::vector<double>& x, int numPoints, double numStdDev) {
    const std::size_t window = static_cast<std::size_t>(numPoints);
    std::vector<int> flags(x.size(), 1);
    std::vector<double> regular, band;
    regular.reserve(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        // The first numPoints values have no full band behind them and keep their initial flag of
        // 1.
        if (i >= window) {
            // The band's values are copied into one reused buffer, so no allocation per point.
            band.assign(regular.end() - static_cast<std::ptrdiff_t>(window), regular.end());
            double min, max, mean, sd;
            min_max_mean_std(band, min, max, mean, sd);
            const double lower = mean - numStdDev * sd, upper = numStdDev * sd + mean;
            // The bounds are strict, and the negated test also flags a value as an outlier when it
            // or the band is NaN.
            if (!(lower < x[i] && x[i] < upper)) {
                flags[i] = 0;
                continue;
            }
        }
        // Outliers skip this step through the continue above, so the history holds regular values
        // only.
        regular.push_back(x[i]);
    }
    return flags;
}

}  // namespace velquor
