/*
 * Simulates an ARMA path. The recursion runs over m warm-up steps plus n more on one batch of
 * seeded normal draws; then the warm-up values are dropped and the mean is added.
 */
#include "timeseries/arima/simulate_arma.h"

#include <algorithm>

#include "timeseries/arima/draw_normals.h"

namespace velquor {

std::vector<double> simulate_arma(std::size_t n, const std::vector<double>& ar, const std::vector<double>& ma,
                                  double mean, double sigma, std::uint32_t seed) {
    const std::size_t a = ar.size(), b = ma.size(), m = std::max(a, b);
    const std::vector<double> e = draw_normals(m + n, 0.0, sigma, seed);
    std::vector<double> y(m + n, 0.0);
    for (std::size_t t = 0; t < m + n; ++t) {
        double value = e[t];
        // min(a, t) leaves out terms before time 0, so y(0) = e(0); the MA loop reuses the same
        // innovations that drove the earlier values.
        for (std::size_t i = 1; i <= std::min(a, t); ++i) value += ar[i - 1] * y[t - i];
        for (std::size_t j = 1; j <= std::min(b, t); ++j) value += ma[j - 1] * e[t - j];
        y[t] = value;
    }
    std::vector<double> path(n);
    for (std::size_t k = 0; k < n; ++k) path[k] = mean + y[m + k];
    return path;
}

}  // namespace velquor
