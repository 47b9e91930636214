/*
 * Runs an ARMA recursion over a series. one_step forms each prediction from the mean, the AR terms
 * on deviations from the mean and the MA terms on earlier shocks. forecast_arma applies it over
 * the observed span to get fitted values and residuals, then past the end, where forecasts feed
 * back as inputs and future shocks are 0. Standard errors grow with the psi weights.
 * forecast_sarima expands the seasonal and differencing factors into full lists, hands them to
 * forecast_arma and returns the first fitted time.
 */
#include "timeseries/arima/forecast_arma.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "core/error.h"
#include "timeseries/arima/arma_weights.h"
#include "timeseries/arima/saturating.h"

namespace velquor {

// Shared with forecast_table_rows, which throws the same text before any table is sized.
const char* const series_too_short_message = "The number of data input is less than p+d in ARIMA model";

namespace {

// mean + sum a_k (value(t-k) - mean) + sum over j <= min(t, K) of b_j shock(t-j), in increasing
// k and j.
template <typename Value, typename Shock>
double one_step(std::size_t t, double mean, const std::vector<double>& ar, const std::vector<double>& ma,
                Value value, Shock shock) {
    double f = mean;
    // value(t - k) needs t >= L; both callers start at t = L or later, so no index goes below 0.
    for (std::size_t k = 1; k <= ar.size(); ++k) f += ar[k - 1] * (value(t - k) - mean);
    // Only shocks that exist are used: at t = 2 with K = 3, just b_1 shock(1) and b_2 shock(0)
    // enter.
    const std::size_t reach = std::min(t, ma.size());
    for (std::size_t j = 1; j <= reach; ++j) f += ma[j - 1] * shock(t - j);
    return f;
}

}  // namespace

void forecast_arma(const std::vector<double>& x, int numForecast, double mean, const std::vector<double>& ar,
                   const std::vector<double>& ma, double sigma, arma_forecast& out) {
    const std::size_t n = x.size(), L = ar.size();
    // n = L is allowed: no fitted values are made, and the forecasts start from the last L
    // observations.
    if (n < L) throw velquor::error(series_too_short_message);
    std::vector<double>& fitted = out.fitted;
    std::vector<double>& residuals = out.residuals;
    std::vector<double>& forecast = out.forecast;
    std::vector<double>& standardError = out.standardError;
    std::vector<double>& lowerLimit = out.lowerLimit;
    std::vector<double>& upperLimit = out.upperLimit;
    // A negative numForecast gives zero steps rather than a wrapped, huge size.
    const std::size_t steps = numForecast > 0 ? static_cast<std::size_t>(numForecast) : 0;
    // assign rather than resize, so values from an earlier call on the same out are all reset to
    // 0.
    fitted.assign(n, 0.0);
    residuals.assign(n, 0.0);
    forecast.assign(steps, 0.0);
    standardError.assign(steps, 0.0);
    lowerLimit.assign(steps, 0.0);
    upperLimit.assign(steps, 0.0);

    // Residuals below L stay 0 and enter the moving-average sums as such.
    auto observed = [&](std::size_t i) { return x[i]; };
    auto residual = [&](std::size_t i) { return residuals[i]; };
    // The residual at t is written before step t + 1 reads it as shock(t).
    for (std::size_t t = L; t < n; ++t) {
        const double f = one_step(t, mean, ar, ma, observed, residual);
        residuals[t] = x[t] - f;
        fitted[t] = f;
    }

    // Past the end, forecasts stand in for observations and future shocks are 0.
    auto extended = [&](std::size_t i) { return i < n ? x[i] : forecast[i - n]; };
    auto shock = [&](std::size_t i) { return i < n ? residuals[i] : 0.0; };

    // Step h reads psi up to psi[h - 1], with h at most steps - 1, so steps - 1 weights are
    // enough.
    const std::vector<double> psi = arma_to_ma_weights(ar, ma, steps > 0 ? static_cast<int>(steps - 1) : 0);
    double weight_sum = 1.0;
    for (std::size_t h = 0; h < steps; ++h) {
        const double f = one_step(n + h, mean, ar, ma, extended, shock);
        forecast[h] = f;
        // For example, sigma = 2 and psi_1 = 0.5: h = 0 gives se 2, h = 1 gives 2 sqrt(1.25),
        // about 2.236, so the limits are f -/+ 4.383.
        if (h > 0) weight_sum += psi[h - 1] * psi[h - 1];
        standardError[h] = sigma * std::sqrt(weight_sum);
        lowerLimit[h] = f - 1.96 * standardError[h];
        upperLimit[h] = f + 1.96 * standardError[h];
    }
}

std::size_t forecast_sarima(const std::vector<double>& x, int numForecast, const sarima_parameters& parts, int d, int s,
                            int D, double sigma, arma_forecast& out) {
    const std::vector<double> fullAr = expand_sarima_ar(parts.ar, d, s, parts.seasonalAr, D);
    // A sum that overflows is held at the largest 64-bit value, so the seasonal MA cut never sees
    // a wrapped length.
    const std::uint64_t reach = saturating_sum(x.size(), static_cast<std::uint64_t>(numForecast));
    const std::vector<double> fullMa =
        expand_seasonal_ma(parts.ma, s, reachable_seasonal_terms(parts.seasonalMa, s, reach));
    forecast_arma(x, numForecast, parts.mean, fullAr, fullMa, sigma, out);
    // The caller passes this to write_forecast_block as firstFitted.
    return fullAr.size();
}

}  // namespace velquor
