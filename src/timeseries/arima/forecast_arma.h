// Fitted values, residuals and forecasts of an ARMA recursion over an undifferenced series:
// differencing and seasonal factors are folded into the full lists beforehand.
#pragma once

#include <vector>

namespace velquor {

// ar = a_1 .. a_L and ma = b_1 .. b_K are full recursion-form lists. fitted and residuals get n
// entries (0 before t = L), the four forecast lists numForecast entries; limits are the
// forecast -/+ 1.96 standard errors, the errors sigma sqrt(1 + psi_1^2 + ... + psi_h^2).
// n < L throws "The number of data input is less than p+d in ARIMA model" before any output is sized.
void forecast_arma(const std::vector<double>& x, int numForecast, double mean, const std::vector<double>& ar,
                   const std::vector<double>& ma, double sigma, std::vector<double>& fitted,
                   std::vector<double>& residuals, std::vector<double>& forecast, std::vector<double>& standardError,
                   std::vector<double>& lowerLimit, std::vector<double>& upperLimit);

// "The number of data input is less than p+d in ARIMA model"
extern const char* const series_too_short_message;

}  // namespace velquor
