/*
 * Averages each window of n consecutive values by summing it afresh.
 */
#include "timeseries/diagnostics/moving_average.h"

namespace velquor {

std::vector<double> simple_moving_average(const std::vector<double>& x, std::size_t n) {
    // Example: x = [1, 2, 3, 4] with n = 2 gives 3 averages, 1.5, 2.5 and 3.5.
    const std::size_t count = x.size() - n + 1;
    const double divisor = static_cast<double>(n);
    std::vector<double> averages(count);
    for (std::size_t j = 0; j < count; ++j) {
        double sum = 0.0;
        for (std::size_t i = j; i < j + n; ++i) sum += x[i];
        averages[j] = sum / divisor;
    }
    return averages;
}

}  // namespace velquor
