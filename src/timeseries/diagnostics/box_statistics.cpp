/*
 * Computes the Box-Pierce and Ljung-Box sums over the autocorrelation list, starting at r_1.
 */
#include "timeseries/diagnostics/box_statistics.h"

namespace velquor {

double box_pierce_statistic(const std::vector<double>& r, std::size_t n) {
    double sum = 0.0;
    for (std::size_t k = 1; k < r.size(); ++k) sum += r[k] * r[k];
    return static_cast<double>(n) * sum;
}

double ljung_box_statistic(const std::vector<double>& r, std::size_t n) {
    const double count = static_cast<double>(n);
    double sum = 0.0;
    // Box_white_noise_test keeps maxLag below n, so each n - k is at least 1.
    for (std::size_t k = 1; k < r.size(); ++k) sum += r[k] * r[k] / (count - static_cast<double>(k));
    return count * (count + 2.0) * sum;
}

}  // namespace velquor
