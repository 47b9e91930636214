#include "stats/column_stats.h"

#include <cmath>
#include <limits>

namespace velquor {

double sample_variance(const std::vector<double>& values) {
    const std::size_t n = values.size();
    if (n < 2) return std::numeric_limits<double>::quiet_NaN();
    // Sums of deviations from the first value: a one-pass sum of squares loses every digit when
    // the mean is large against the spread.
    const double shift = values[0];
    double s1 = 0.0, s2 = 0.0;
    for (double x : values) {
        const double d = x - shift;
        s1 += d;
        s2 += d * d;
    }
    const double count = static_cast<double>(n);
    return (s2 - s1 * (s1 / count)) / (count - 1.0);
}

namespace {

// Extremes and sum in one pass, squared deviations about the mean in a second.
void summarize(const std::vector<double>& values, double& min, double& max, double& sum, double& mean,
               double& std_dev) {
    min = max = values[0];
    sum = 0.0;
    for (double x : values) {
        if (min > x) min = x;
        if (x > max) max = x;
        sum += x;
    }
    const double n = static_cast<double>(values.size());
    mean = sum / n;
    double squares = 0.0;
    for (double x : values) squares += (x - mean) * (x - mean);
    std_dev = std::sqrt(squares / n);
}

}  // namespace

void min_max_mean_std(const std::vector<double>& values, double& min, double& max, double& mean, double& std_dev) {
    if (values.empty()) {
        min = max = mean = std_dev = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    double sum = 0.0;
    summarize(values, min, max, sum, mean, std_dev);
}

column_summaries column_summary(const std::vector<std::vector<double>>& columns) {
    const std::size_t k = columns.size();
    column_summaries s;
    s.counts.assign(k, 0);
    s.sums.assign(k, 0.0);
    s.minima.assign(k, 0.0);
    s.maxima.assign(k, 0.0);
    s.means.assign(k, 0.0);
    s.std_devs.assign(k, 0.0);
    for (std::size_t j = 0; j < k; ++j) {
        if (columns[j].empty()) continue;
        s.counts[j] = static_cast<int>(columns[j].size());
        summarize(columns[j], s.minima[j], s.maxima[j], s.sums[j], s.means[j], s.std_devs[j]);
    }
    return s;
}

}  // namespace velquor
