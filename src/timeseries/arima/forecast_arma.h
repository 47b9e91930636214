// Fitted values, residuals and forecasts of an ARMA recursion over an undifferenced series:
// differencing and seasonal factors are folded into the full lists beforehand.
#pragma once

#include <cstddef>
#include <vector>

#include "timeseries/arima/arima_polynomials.h"

namespace velquor {

// fitted and residuals: n entries (0 before t = L); the four forecast lists: numForecast entries.
struct arma_forecast {
    std::vector<double> fitted, residuals, forecast, standardError, lowerLimit, upperLimit;
};

// ar = a_1 .. a_L and ma = b_1 .. b_K are full recursion-form lists. Limits are the forecast
// -/+ 1.96 standard errors, the errors sigma sqrt(1 + psi_1^2 + ... + psi_h^2). The lists of out
// are refilled in place, so a caller that repeats the call keeps their storage.
// n < L throws "The number of data input is less than p+d in ARIMA model" before any output is sized.
void forecast_arma(const std::vector<double>& x, int numForecast, double mean, const std::vector<double>& ar,
                   const std::vector<double>& ma, double sigma, arma_forecast& out);

// A seasonal model by its parts: forecast_arma with the full lists, the seasonal MA terms that
// reach past n + numForecast left out. Returns the length of the full autoregressive list,
// p + P s + d + D s, the first fitted time.
std::size_t forecast_sarima(const std::vector<double>& x, int numForecast, const sarima_parameters& parts, int d, int s,
                            int D, double sigma, arma_forecast& out);

// "The number of data input is less than p+d in ARIMA model"
extern const char* const series_too_short_message;

}  // namespace velquor
