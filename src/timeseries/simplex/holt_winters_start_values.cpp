/*
 * Adapts the Holt-Winters start-value recursions to a vector<bool> mask and int arguments. Each
 * mask is wrapped as an index predicate, and a non-positive period or count becomes 0 before the
 * recursions run.
 */
#include <cstddef>
#include <vector>

#include "timeseries/simplex/holt_winters.h"
#include "timeseries/simplex/holt_winters_recursions.h"

namespace velquor {

namespace {

std::size_t period_of(int p) { return p > 0 ? static_cast<std::size_t>(p) : 0; }

}  // namespace

double holt_winters_initial_trend(const std::vector<double>& series, const std::vector<bool>& mask, int p) {
    return holt_winters_initial_trend_of(series, [&mask](std::size_t t) { return bool(mask[t]); }, period_of(p));
}

std::vector<double> holt_winters_seasonal_indices(const std::vector<double>& series, const std::vector<bool>& mask,
                                                  int p, int m) {
    std::vector<double> indices;
    std::vector<std::size_t> counts;
    holt_winters_indices_of(series, [&mask](std::size_t t) { return bool(mask[t]); }, period_of(p),
                            m > 0 ? static_cast<std::size_t>(m) : 0, indices, counts);
    // The indices are padded with zeros, or cut, to the series length.
    indices.resize(series.size(), 0.0);
    return indices;
}

}  // namespace velquor
