#include "timeseries/smoothers/hodrick_prescott.h"

#include <cmath>
#include <cstdint>

#include "matrix/nr_array.h"

namespace velquor {

namespace {

// The upper bands of M = I + lambda K'K: d the diagonal, e and f the first and second upper
// diagonals. Three rows have their own pattern; from four rows on the inner rows repeat.
void fill_bands(int n, double lambda, nr_dvector& d, nr_dvector& e, nr_dvector& f) {
    for (int i = 0; i < n; ++i) e[i] = f[i] = 0.0;
    if (n == 3) {
        d[0] = 1.0 + lambda;
        d[1] = 1.0 + 4.0 * lambda;
        d[2] = 1.0 + lambda;
        e[0] = e[1] = -2.0 * lambda;
        f[0] = lambda;
        return;
    }
    d[0] = 1.0 + lambda;
    d[1] = 1.0 + 5.0 * lambda;
    for (int i = 2; i <= n - 3; ++i) d[i] = 1.0 + 6.0 * lambda;
    d[n - 2] = 1.0 + 5.0 * lambda;
    d[n - 1] = 1.0 + lambda;
    e[0] = -2.0 * lambda;
    for (int i = 1; i <= n - 3; ++i) e[i] = -4.0 * lambda;
    e[n - 2] = -2.0 * lambda;
    for (int i = 0; i <= n - 3; ++i) f[i] = lambda;
}

}  // namespace

int hodrick_prescott_trend(const std::vector<double>& x, double lambda, std::vector<double>& trend,
                           std::vector<double>& cycle) {
    const std::size_t size = x.size();
    trend.assign(size, 0.0);
    cycle.assign(size, 0.0);
    if (size < 1) return hp_empty_series;
    if (size <= 2) {
        trend = x;
        return hp_success;
    }
    if (size > static_cast<std::size_t>(INT32_MAX)) return hp_no_work_array;
    const int n = static_cast<int>(size);

    nr_dvector d(0, n - 1), e(0, n - 1), f(0, n - 1);
    fill_bands(n, lambda, d, e, f);
    std::vector<double>& g = trend;  // the right-hand side, then the solution
    g = x;

    // Forward elimination: p the pivot, u and w the scaled bands (stored over e and f), y the
    // scaled right-hand side (stored over d), s = p u carried to the next row. Quantities of a
    // negative index are 0. f keeps being needed unscaled, so its last two values ride along.
    double s1 = 0.0;            // s_(i-1)
    double f1 = 0.0, f2 = 0.0;  // f_(i-1), f_(i-2) before scaling
    for (int i = 0; i < n; ++i) {
        const double u1 = i >= 1 ? e[i - 1] : 0.0;
        const double w1 = i >= 1 ? f[i - 1] : 0.0, w2 = i >= 2 ? f[i - 2] : 0.0;
        const double y1 = i >= 1 ? d[i - 1] : 0.0, y2 = i >= 2 ? d[i - 2] : 0.0;
        const double ei = e[i], fi = f[i];
        const double p = d[i] - s1 * u1 - f2 * w2;
        // Every pivot is at least 1 in exact arithmetic; a lambda near the largest double
        // overflows the bands instead, and that must not come back as a trend of NaNs.
        if (p == 0.0 || !std::isfinite(p)) return hp_zero_pivot;
        e[i] = (ei - s1 * w1) / p;
        f[i] = fi / p;
        d[i] = (g[i] - f2 * y2 - s1 * y1) / p;
        s1 = ei - f1 * u1;
        f2 = f1;
        f1 = fi;
    }

    // Back substitution, tau_n = tau_(n+1) = 0.
    g[n - 1] = d[n - 1];
    g[n - 2] = d[n - 2] - e[n - 2] * g[n - 1];
    for (int i = n - 3; i >= 0; --i) g[i] = d[i] - e[i] * g[i + 1] - f[i] * g[i + 2];
    for (int i = 0; i < n; ++i) cycle[i] = x[i] - g[i];
    return hp_success;
}

}  // namespace velquor
