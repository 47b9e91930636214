// The three Holt-Winters recursions and the type-3 start values, over a validity test valid(t),
// shared by the objectives (which read the mask from their aux vector) and the smoothing run.
// X is the working copy: a missing X[t] is overwritten by its fitted value F[t] before use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/error.h"

namespace velquor {

// Where a run writes its paths; null members are not written. Sized n by the caller.
struct holt_winters_paths {
    double* level = nullptr;
    double* trend = nullptr;
    double* seasonal = nullptr;
    double* fitted = nullptr;
};

// Type 1: L[t] = (1 - a) L[t-1] + a X[t-1], F[t] = L[t]. Returns the sum of (F[t] - X[t])^2, t >= 1.
template <typename Valid>
double holt_winters_level_run(std::vector<double>& X, Valid valid, double a, const holt_winters_paths& out) {
    const std::size_t n = X.size();
    double level = X[0], previous_fitted = X[0], sse = 0.0;
    if (out.level) out.level[0] = level;
    if (out.fitted) out.fitted[0] = previous_fitted;
    for (std::size_t t = 1; t < n; ++t) {
        if (!valid(t - 1)) X[t - 1] = previous_fitted;
        // The error of t - 1 is final only now that X[t - 1] is filled.
        if (t >= 2) sse += (previous_fitted - X[t - 1]) * (previous_fitted - X[t - 1]);
        level = (1 - a) * level + a * X[t - 1];
        previous_fitted = level;
        if (out.level) out.level[t] = level;
        if (out.fitted) out.fitted[t] = level;
    }
    if (!valid(n - 1)) X[n - 1] = previous_fitted;
    if (n >= 2) sse += (previous_fitted - X[n - 1]) * (previous_fitted - X[n - 1]);
    return sse;
}

// Type 2: F[t] = L[t-1] + T[t-1]; L[t] = (1 - a)(L[t-1] + T[t-1]) + a X[t];
// T[t] = b (L[t] - L[t-1]) + (1 - b) T[t-1].
template <typename Valid>
double holt_winters_trend_run(std::vector<double>& X, Valid valid, double a, double b, double trend0,
                              const holt_winters_paths& out) {
    const std::size_t n = X.size();
    double level = X[0], trend = trend0, sse = 0.0;
    if (out.level) out.level[0] = level;
    if (out.trend) out.trend[0] = trend;
    if (out.fitted) out.fitted[0] = X[0];
    for (std::size_t t = 1; t < n; ++t) {
        const double f = level + trend;
        if (!valid(t)) X[t] = f;
        sse += (f - X[t]) * (f - X[t]);
        const double next = (1 - a) * (level + trend) + a * X[t];
        trend = b * (next - level) + (1 - b) * trend;
        level = next;
        if (out.level) out.level[t] = level;
        if (out.trend) out.trend[t] = trend;
        if (out.fitted) out.fitted[t] = f;
    }
    return sse;
}

// Type 3: the factor s is S[t-p] from t = p on and 1.0 before; F[t] = (L[t-1] + T[t-1]) s;
// L[t] = (1 - a)(L[t-1] + T[t-1]) + a X[t] / s; T as in type 2; S[t] = g X[t] / L[t] + (1 - g) s
// from t = p on. ring holds the last p factors (initially the p start indices), position t at
// t mod p; out.seasonal receives S[t] from t = p on (the caller sets the first season).
template <typename Valid>
double holt_winters_seasonal_run(std::vector<double>& X, Valid valid, double a, double b, double g, double trend0,
                                 std::vector<double>& ring, const holt_winters_paths& out) {
    const std::size_t n = X.size(), p = ring.size();
    double level = X[0], trend = trend0, sse = 0.0;
    if (out.level) out.level[0] = level;
    if (out.trend) out.trend[0] = trend;
    if (out.fitted) out.fitted[0] = X[0];
    std::size_t slot = p > 1 ? 1 : 0;  // t mod p
    for (std::size_t t = 1; t < n; ++t) {
        const bool seasonal = t >= p;
        const double s = seasonal ? ring[slot] : 1.0;
        const double f = (level + trend) * s;
        if (!valid(t)) X[t] = f;
        sse += (f - X[t]) * (f - X[t]);
        const double next = (1 - a) * (level + trend) + a * X[t] / s;
        trend = b * (next - level) + (1 - b) * trend;
        level = next;
        if (seasonal) {
            ring[slot] = g * X[t] / level + (1 - g) * s;
            if (out.seasonal) out.seasonal[t] = ring[slot];
        }
        if (out.level) out.level[t] = level;
        if (out.trend) out.trend[t] = trend;
        if (out.fitted) out.fitted[t] = f;
        if (++slot == p) slot = 0;
    }
    return sse;
}

// The type-2 start trend (X[k] - X[0]) / k for the first valid k >= 1.
template <typename Valid>
double holt_winters_first_trend(const std::vector<double>& x, Valid valid) {
    for (std::size_t k = 1; k < x.size(); ++k)
        if (valid(k)) return (x[k] - x[0]) / static_cast<double>(k);
    throw velquor::error("The number of valid input x must be more than 1");
}

template <typename Valid>
double holt_winters_initial_trend_of(const std::vector<double>& x, Valid valid, std::size_t p) {
    if (p < 1)
        throw velquor::error("Input frequency must be larger than 1 for Holt-Winters model with trend and seasonality");
    const std::size_t n = x.size(), m = n / p, r = n % p;
    std::size_t pairs = 0;
    if (m >= 2) pairs = p;
    else if (m == 1 && r >= 1) pairs = r;
    else
        throw velquor::error(
            "Input x must have more than a complete season for Holt-Winters model with trend and seasonality");
    double sum = 0.0;
    std::uint64_t c = 0;
    for (std::size_t i = 0; i < pairs; ++i)
        if (valid(i) && valid(i + p)) {
            sum += x[i + p] - x[i];
            ++c;
        }
    if (c == 0) {
        if (m >= 2)
            throw velquor::error(
                "Input x has invalid data in the first two complete seasons so that the trend cannot be estimated "
                "in Holt-Winters model with trend and seasonality");
        throw velquor::error("Input x is all invalid in Holt-Winters model with trend and seasonality");
    }
    return sum / static_cast<double>(c * p);
}

// The p start indices from the first m complete seasons into indices (resized to p); counts is
// scratch space.
template <typename Valid>
void holt_winters_indices_of(const std::vector<double>& x, Valid valid, std::size_t p, std::size_t m,
                             std::vector<double>& indices, std::vector<std::size_t>& counts) {
    if (m < 1 || p < 1 || m > x.size() / p)
        throw velquor::error("Data is not sufficient to estimate the seasonal indices");
    indices.assign(p, 0.0);
    counts.assign(p, 0);
    for (std::size_t k = 0; k < m; ++k) {
        const std::size_t begin = k * p;
        double sum = 0.0;
        std::size_t count = 0;
        for (std::size_t j = 0; j < p; ++j)
            if (valid(begin + j)) {
                sum += x[begin + j];
                ++count;
            }
        const double mean = count ? sum / static_cast<double>(count) : 0.0;
        for (std::size_t j = 0; j < p; ++j)
            if (valid(begin + j)) {
                indices[j] += x[begin + j] / mean;
                ++counts[j];
            }
    }
    for (std::size_t j = 0; j < p; ++j) {
        if (counts[j] == 0) throw velquor::error("Data is not sufficient to estimate the seasonal indices");
        indices[j] /= static_cast<double>(counts[j]);
    }
}

}  // namespace velquor
