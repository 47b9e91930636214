// What arima and sarima share: the parameter labels and default bounds, the search settings,
// the search itself on diff_evol_minimize, and the fits with their forecasts.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/error.h"
#include "optim/evolution/diff_evol.h"
#include "timeseries/arima/css_standard_errors.h"
#include "timeseries/arima/forecast_arma.h"

namespace velquor {

// Parameter labels: "Mean", "AR1".., "MA1".., then "Seasonal AR1".., "Seasonal MA1"...
std::vector<std::string> css_parameter_labels(int p, int q, int P, int Q);

// The bounds of the K parameters when none are given: [m - 5 sd, m + 5 sd] for the mean (with
// a mean) or [0, 0] (without), [-10, 10] for the rest, m and sd those of x (divisor n).
void default_parameter_bounds(bool hasMean, std::size_t K, const std::vector<double>& x, std::vector<double>& lower,
                              std::vector<double>& upper);

struct search_settings {
    int maxNumGenerations = 200;
    int seed = 100;
    bool showDetails = false;
};

// The estimators' fixed engine settings: F 0.8, CR 0.9, strategy 2, NP 50, nothing stored.
diffEvolControl css_search_control(const std::vector<double>& lower, const std::vector<double>& upper,
                                   const search_settings& settings);

struct css_fit {
    std::vector<std::string> labels;
    std::vector<double> estimates;  // the last recorded best member
    double sse = 0.0, sigma = 0.0, df = 0.0;
    parameter_inference inference;
    diffEvolResult search;
};

// The minimisation and the summary figures; the caller adds the inference.
template <typename Objective>
void run_css_search(Objective& objective, const std::vector<double>& lower, const std::vector<double>& upper,
                    const search_settings& settings, css_fit& fit) {
    diff_evol_minimize(css_search_control(lower, upper, settings), objective, fit.search);
    if (fit.search.bestValues.empty()) throw velquor::error("The parameter search recorded no generation");
    fit.sse = fit.search.bestValues.back();
    fit.estimates = fit.search.bestMembers.back();
    fit.sigma = std::sqrt(fit.sse / fit.df);
}

// ARIMA(p, d, q) over x differenced d times, with its inference; fit.df and fit.labels are
// set by the caller, which has checked the sizes.
void fit_arima(const std::vector<double>& x, bool hasMean, int p, int d, int q, const std::vector<double>& lower,
               const std::vector<double>& upper, const search_settings& settings, css_fit& fit);
// SARIMA over w, the series already differenced (d, then D times at lag s).
void fit_sarima(std::vector<double> w, bool hasMean, int p, int q, int s, int P, int Q,
                const std::vector<double>& lower, const std::vector<double>& upper, const search_settings& settings,
                css_fit& fit);

// The fitted model run over the undifferenced x: fitted values, residuals and numForecast
// forecasts into out. Returns the first fitted time, the length of the full autoregressive list.
std::size_t forecast_arima_fit(const css_fit& fit, const std::vector<double>& x, int p, int d, int numForecast,
                               arma_forecast& out);
std::size_t forecast_sarima_fit(const css_fit& fit, const std::vector<double>& x, int p, int d, int q, int s, int P,
                                int D, int Q, int numForecast, arma_forecast& out);

}  // namespace velquor
