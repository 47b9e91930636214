// Differencing and the lag-polynomial products of the ARIMA family, on plain vectors.
//
// Coefficient lists are in recursion form: element k - 1 is the coefficient of lag k and every
// coefficient enters w(t) = sum phi_k w(t-k) + e(t) + sum theta_k e(t-k) with a plus sign;
// seasonal lists hold the lags s, 2s, .... Autoregressive lists are negated only inside these
// routines, where they become 1 - phi_1 B - ...; moving-average lists are never negated.
// None checks its arguments except split_de_param: callers check orders and sizes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velquor {

// The d-th differences of x (0 <= d <= n): n - d values, element i ending at x[i + d].
std::vector<double> difference_series(const std::vector<double>& x, int d);
// D seasonal differences of period s, then d regular ones: max(n - d - D s, 0) values.
std::vector<double> seasonal_difference_series(const std::vector<double>& x, int d, int s, int D);
// phi(B) (1-B)^d in recursion form: p + d values; d <= 0 gives ar unchanged.
std::vector<double> integrate_ar_polynomial(const std::vector<double>& ar, int d);
// phi(B) Phi(B^s): p + P s values, unreached lags 0.
std::vector<double> expand_seasonal_ar(const std::vector<double>& ar, int s, const std::vector<double>& seasonalAr);
// theta(B) Theta(B^s): q + Q s values, unreached lags 0.
std::vector<double> expand_seasonal_ma(const std::vector<double>& ma, int s, const std::vector<double>& seasonalMa);
// The lags 1 .. min(p + P s, maxLag) of (1 + sign a_1 B + ...)(1 + sign b_1 B^s + ...), each
// multiplied by sign again, into out: sign -1 gives expand_seasonal_ar, +1 expand_seasonal_ma.
// Reuses out's storage, so an objective evaluated many times allocates it once.
void seasonal_lag_product(const double* list, std::size_t p, const double* seasonal, std::size_t P, std::size_t s,
                          double sign, std::size_t maxLag, std::vector<double>& out);
// The leading seasonal MA terms whose lag j s is at most reach: the later ones touch no
// recursion that reads lags up to reach, so a huge period cannot make a huge list.
std::vector<double> reachable_seasonal_terms(const std::vector<double>& seasonalMa, int s, std::uint64_t reach);
// phi(B) Phi(B^s) (1-B)^d (1-B^s)^D: p + P s + d + D s values.
std::vector<double> expand_sarima_ar(const std::vector<double>& ar, int d, int s, const std::vector<double>& seasonalAr,
                                     int D);
struct sarima_parameters {
    double mean = 0.0;
    std::vector<double> ar, ma, seasonalAr, seasonalMa;
};
// [mean, ar 1..p, ma 1..q, seasonal ar 1..P, seasonal ma 1..Q] into its parts; any other length
// throws "Dimension not matched in de_param".
sarima_parameters split_de_param(const std::vector<double>& de_param, int p, int q, int P, int Q);

}  // namespace velquor
