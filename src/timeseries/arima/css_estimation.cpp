/*
 * Ties the estimators to the search. fit_arima and fit_sarima each build an objective on the
 * differenced series, run_css_search minimises it, and the same objective then yields the standard
 * errors. The forecast helpers unpack the estimates, laid out as [mean, AR, MA, seasonal AR,
 * seasonal MA], into full lag lists over the undifferenced series. The caller must set fit.df
 * first, since run_css_search divides by it.
 */
#include "timeseries/arima/css_estimation.h"

#include <climits>
#include <limits>
#include <utility>

#include "core/text_numbers.h"
#include "stats/column_stats.h"
#include "timeseries/arima/arima_objectives.h"
#include "timeseries/arima/arima_polynomials.h"

namespace velquor {

// Example: p = 2, q = 1, P = 0, Q = 1 give Mean, AR1, AR2, MA1, Seasonal MA1.
std::vector<std::string> css_parameter_labels(int p, int q, int P, int Q) {
    std::vector<std::string> labels{"Mean"};
    const std::pair<const char*, int> groups[] = {{"AR", p}, {"MA", q}, {"Seasonal AR", P}, {"Seasonal MA", Q}};
    for (const auto& [prefix, count] : groups)
        for (int k = 1; k <= count; ++k) labels.push_back(prefix + int_to_string(k));
    return labels;
}

// K must be at least 1, since element 0 is the mean. Without a mean its bounds are [0, 0].
void default_parameter_bounds(bool hasMean, std::size_t K, const std::vector<double>& x, std::vector<double>& lower,
                              std::vector<double>& upper) {
    double min = 0.0, max = 0.0, mean = 0.0, sd = 0.0;
    min_max_mean_std(x, min, max, mean, sd);
    lower.assign(K, -10.0);
    upper.assign(K, 10.0);
    lower[0] = hasMean ? mean - 5.0 * sd : 0.0;
    upper[0] = hasMean ? mean + 5.0 * sd : 0.0;
}

diffEvolControl css_search_control(const std::vector<double>& lower, const std::vector<double>& upper,
                                   const search_settings& settings) {
    return quiet_search_control(lower, upper, settings.maxNumGenerations, settings.seed);
}

void fit_arima(const std::vector<double>& x, bool hasMean, int p, int d, int q, const std::vector<double>& lower,
               const std::vector<double>& upper, const search_settings& settings, css_fit& fit) {
    // The objective is kept so the standard errors are taken on the same differenced series.
    GenericFunction3 objective(p, q, difference_series(x, d));
    run_css_search(objective, lower, upper, settings, fit);
    fit.inference = arima_standard_errors(objective, hasMean, fit.sigma, fit.df, fit.estimates);
}

void fit_sarima(std::vector<double> w, bool hasMean, int p, int q, int s, int P, int Q,
                const std::vector<double>& lower, const std::vector<double>& upper, const search_settings& settings,
                css_fit& fit) {
    GenericFunctionForSARIMA objective(p, q, s, P, Q, std::move(w));
    run_css_search(objective, lower, upper, settings, fit);
    fit.inference = sarima_standard_errors(objective, hasMean, fit.sigma, fit.df, fit.estimates);
}

std::size_t forecast_arima_fit(const css_fit& fit, const std::vector<double>& x, int p, int d, int numForecast,
                               arma_forecast& out) {
    const double mean = fit.estimates[0];
    // Every element after the AR block becomes an MA term.
    const std::vector<double> arList(fit.estimates.begin() + 1, fit.estimates.begin() + 1 + p);
    const std::vector<double> maList(fit.estimates.begin() + 1 + p, fit.estimates.end());
    const std::vector<double> fullAr = integrate_ar_polynomial(arList, d);
    forecast_arma(x, numForecast, mean, fullAr, maList, fit.sigma, out);
    // This is p + d: p = 2 and d = 1 give 3.
    return fullAr.size();
}

std::size_t forecast_sarima_fit(const css_fit& fit, const std::vector<double>& x, int p, int d, int q, int s, int P,
                                int D, int Q, int numForecast, arma_forecast& out) {
    return forecast_sarima(x, numForecast, split_de_param(fit.estimates, p, q, P, Q), d, s, D, fit.sigma, out);
}

}  // namespace velquor
