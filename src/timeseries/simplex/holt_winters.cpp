// The Holt-Winters engine: start values, the smoothing run, the estimate of the constants and
// the fit that repeats it with simpler types under force.
#include "timeseries/simplex/holt_winters.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "core/error.h"
#include "core/text_numbers.h"
#include "timeseries/simplex/holt_winters_recursions.h"
#include "timeseries/simplex/nelder_mead.h"

namespace velquor {

namespace {

// A non-positive period becomes 0, so a negative int never wraps into a huge size_t. The helpers
// that need a period then refuse 0 with their own messages.
std::size_t period_of(int p) { return p > 0 ? static_cast<std::size_t>(p) : 0; }

}  // namespace

double holt_winters_initial_trend(const std::vector<double>& series, const std::vector<bool>& mask, int p) {
    // The lambda turns the vector<bool> mask into the valid(t) test the recursions take, so mask
    // must be at least as long as series.
    return holt_winters_initial_trend_of(series, [&mask](std::size_t t) { return bool(mask[t]); }, period_of(p));
}

std::vector<double> holt_winters_seasonal_indices(const std::vector<double>& series, const std::vector<bool>& mask,
                                                  int p, int m) {
    std::vector<double> indices;
    std::vector<std::size_t> counts;
    // A non-positive m becomes 0, which holt_winters_indices_of refuses with "Data is not
    // sufficient to estimate the seasonal indices".
    holt_winters_indices_of(series, [&mask](std::size_t t) { return bool(mask[t]); }, period_of(p),
                            m > 0 ? static_cast<std::size_t>(m) : 0, indices, counts);
    // The helper leaves p indices; zero padding gives the n values the header promises. With n =
    // 10 and p = 4, the result is 4 indices followed by 6 zeros.
    indices.resize(series.size(), 0.0);
    return indices;
}

void check_holt_winters_inputs(int type, std::size_t n, const std::vector<double>& params,
                               const std::vector<double>& initial_trend, int p,
                               const std::vector<double>& initial_indices, std::size_t H) {
    if (type < 1 || type > 3) throw velquor::error("type must be 1, 2, or 3 in Holt_Winters()");
    // params is 1-based, so type t needs t + 1 entries: type 3 needs four, [*, alpha, beta,
    // gamma].
    if (params.size() < static_cast<std::size_t>(type) + 1)
        throw velquor::error("Number of input params must be 1, 2, or 3");
    if (n < 2) throw velquor::error("The number of valid input x must be more than 1");
    const std::size_t period = period_of(p);
    if (type == 3) {
        if (period < 1)
            throw velquor::error(
                "Input frequency must be larger than 1 for Holt-Winters model with trend and seasonality");
        // The forecasts read the factors of positions n - p .. n - 1.
        if (H > 0 && n < period && !initial_trend.empty() && !initial_indices.empty())
            throw velquor::error("Number of input seasonalIndices must not be larger than the number of data points");
    }
}

void check_holt_winters_start_values(int type, const std::vector<double>& series, const std::vector<bool>& mask,
                                     int p, bool trend_given, bool indices_given) {
    auto valid = [&mask](std::size_t t) { return bool(mask[t]); };
    const std::size_t period = period_of(p);
    // Each estimator is called only so that its refusal fires here; its result is discarded.
    if (type == 2 && !trend_given) holt_winters_first_trend(series, valid);
    if (type != 3) return;
    if (!trend_given) holt_winters_initial_trend_of(series, valid, period);
    if (!indices_given) {
        std::vector<double> indices;
        std::vector<std::size_t> counts;
        // All complete seasons, n / period, are used, as in holt_winters_smooth. A series refused
        // there is therefore refused here first.
        holt_winters_indices_of(series, valid, period, series.size() / period, indices, counts);
    }
}

double holt_winters_smooth(int type, const std::vector<double>& series, const std::vector<bool>& mask,
                           const std::vector<double>& params, const std::vector<double>& initial_trend, int p,
                           const std::vector<double>& initial_indices, std::size_t H, std::vector<double>& level,
                           std::vector<double>& trend, std::vector<double>& seasonal, std::vector<double>& fitted) {
    const std::size_t n = series.size();
    // The inputs are checked before the output vectors are reassigned, so a refusal leaves the
    // caller's vectors untouched.
    check_holt_winters_inputs(type, n, params, initial_trend, p, initial_indices, H);
    const std::size_t period = period_of(p);

    level.assign(n, 0.0);
    trend.assign(n, 0.0);
    seasonal.assign(n, 0.0);
    fitted.assign(n + H, 0.0);
    const holt_winters_paths out{level.data(), trend.data(), seasonal.data(), fitted.data()};
    auto valid = [&mask](std::size_t t) { return bool(mask[t]); };
    // The runs overwrite missing values in their working copy, so series itself stays unchanged
    // for the start-value estimators.
    std::vector<double> X(series);
    const double a = params[1];
    double sse = 0.0;

    if (type == 1) {
        sse = holt_winters_level_run(X, valid, a, out);
        // Every horizon gets the same value, one level step past the end, using X[n - 1] as
        // already filled. With a = 0.3, X[n-1] = 10 and F[n-1] = 8, each forecast is 8.6.
        for (std::size_t h = 1; h <= H; ++h) fitted[n - 1 + h] = a * X[n - 1] + (1 - a) * fitted[n - 1];
    } else if (type == 2) {
        const double trend0 = initial_trend.empty() ? holt_winters_first_trend(series, valid) : initial_trend[0];
        sse = holt_winters_trend_run(X, valid, a, params[2], trend0, out);
        // Linear extrapolation: with level 100 and trend 2, h = 3 gives 106.
        for (std::size_t h = 1; h <= H; ++h) fitted[n - 1 + h] = level[n - 1] + static_cast<double>(h) * trend[n - 1];
    } else {
        const double trend0 =
            initial_trend.empty() ? holt_winters_initial_trend_of(series, valid, period) : initial_trend[0];
        std::vector<double> ring;
        if (initial_indices.empty()) {
            std::vector<std::size_t> counts;
            holt_winters_indices_of(series, valid, period, n / period, ring, counts);
        } else {
            ring.assign(period, 0.0);
            // Entries past min(size, n, period) stay 0.0.
            std::copy_n(initial_indices.begin(), std::min({initial_indices.size(), n, period}), ring.begin());
        }
        // The first season of seasonal is the start factors, because the run writes seasonal only
        // from t = period on.
        std::copy_n(ring.begin(), std::min(n, period), seasonal.begin());
        // ring is rewritten in place by the run, so the forecasts read seasonal rather than ring.
        sse = holt_winters_seasonal_run(X, valid, a, params[2], params[3], trend0, ring, out);
        // Horizon h reuses the factor of the same position in the last season. With period 4 and n
        // = 10, h = 1 and h = 5 both read seasonal[6].
        for (std::size_t h = 1; h <= H; ++h)
            fitted[n - 1 + h] = (level[n - 1] + static_cast<double>(h) * trend[n - 1]) *
                                seasonal[n - period + (h - 1) % period];
    }
    // Errors are summed for t = 1 .. n - 1, hence the divisor n - 1. n >= 2 was checked, so it is
    // never 0.
    return sse / static_cast<double>(n - 1);
}

std::vector<double> do_Holt_Winters(const std::vector<double>& series, const std::vector<bool>& mask, int type, int p,
                                    bool& converged) {
    std::vector<double> start;
    nelder_mead_objective objective;
    switch (type) {
        // Each start point leads with a 0.0 placeholder so the constants sit at point[1..3], where
        // the objectives read them.
        case 1: start = {0.0, 0.3}; objective = holt_winters_sse_level; break;
        case 2: start = {0.0, 0.3, 0.1}; objective = holt_winters_sse_trend; break;
        case 3: start = {0.0, 0.3, 0.1, 0.1}; objective = holt_winters_sse_seasonal; break;
        default: throw velquor::error("type must be 1, 2, or 3 in Holt_Winters()");
    }
    // The mask as 1.0 / 0.0; type 3 carries the period in front of it.
    std::vector<double> aux;
    aux.reserve(mask.size() + 1);
    // The period goes first, so holt_winters_sse_seasonal reads it from aux[0] and the mask flag
    // of t from aux[t + 1].
    if (type == 3) aux.push_back(static_cast<double>(p));
    for (bool present : mask) aux.push_back(present ? 1.0 : 0.0);

    std::vector<double> best = nelder_mead_minimize(objective, series, start, aux, converged);
    best.erase(best.begin());  // [value, constants...]
    return best;
}

holt_winters_run fit_holt_winters(const std::vector<double>& series, const std::vector<bool>& mask, int type, int p,
                                  bool force, std::size_t H) {
    bool converged = false;
    std::vector<double> estimate = do_Holt_Winters(series, mask, type, p, converged);
    // Under force, each failed search is retried one type lower, stopping at type 1. For example,
    // type 3 fails and type 2 converges, giving run.type 2.
    while (!converged && force && type > 1) {
        --type;
        estimate = do_Holt_Winters(series, mask, type, p, converged);
    }
    if (!converged)
        throw velquor::error("Cannot find a stable solution in Holt_Winters model type " + int_to_string(type));
    // estimate[0] is the search's error and becomes mse. The slot is then zeroed so params keeps
    // the 1-based layout holt_winters_smooth reads.
    holt_winters_run run{type, estimate, estimate[0], {}, {}, {}, {}};
    run.params[0] = 0.0;
    // Empty start values make the smoothing estimate trend and indices from the data, as the
    // objectives did. Its returned error is dropped, and mse keeps the search's value.
    holt_winters_smooth(type, series, mask, run.params, {}, p, {}, H, run.level, run.trend, run.seasonal, run.fitted);
    return run;
}

}  // namespace velquor
