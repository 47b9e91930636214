// arima and sarima: conditional-least-squares fits by differential evolution, with standard
// errors, fitted values and forecasts in one report.
#include <cstdint>
#include <string>
#include <vector>

#include "addin/arg_converters.h"
#include "addin/cell_values.h"
#include "addin/frame.h"
#include "core/error.h"
#include "timeseries/arima/arima_arguments.h"
#include "timeseries/arima/arima_functions.h"
#include "timeseries/arima/arima_objectives.h"
#include "timeseries/arima/arima_polynomials.h"
#include "timeseries/arima/css_estimation.h"
#include "timeseries/arima/css_standard_errors.h"

namespace velquor {

namespace {

bool read_has_mean(const CellMatrix& hasMean, bool differenced, const char* differencedMessage) {
    bool value = true;
    arg_to_bool(hasMean, value, "Input hasMean must be either TRUE or FALSE");
    if (value && differenced) throw velquor::error(differencedMessage);
    return value;
}

int read_num_forecast_optional(const CellMatrix& numForecast) {
    return read_non_negative_int(numForecast, "Input numForecast must be a non-negative integer");
}

void require_some_order(int p, int q, int d) {
    if (static_cast<std::int64_t>(p) + q + d < 1) throw velquor::error("Inputs p, q, and d cannot be all 0");
}

// df = n - needed, needed formed without wrapping; the message when it is below 1.
double degrees_of_freedom(std::size_t n, std::uint64_t needed, const char* message) {
    if (static_cast<std::uint64_t>(n) <= needed) throw velquor::error(message);
    return static_cast<double>(static_cast<std::uint64_t>(n) - needed);
}

std::uint64_t u64(int v) { return static_cast<std::uint64_t>(v); }

void write_order_rows(CellMatrix& table, std::size_t column, const char* const names[3], const int orders[3]) {
    for (std::size_t k = 0; k < 3; ++k) {
        table(3 + k, column) = names[k];
        table(3 + k, column + 1) = orders[k];
    }
}

}  // namespace

CellMatrix arima(const CellMatrix& x, const CellMatrix& hasMean, const CellMatrix& p, const CellMatrix& d,
                 const CellMatrix& q, const CellMatrix& numForecast, const CellMatrix& lowerAndUpperBound,
                 const CellMatrix& maxNumGenerations, const CellMatrix& seed, const CellMatrix& showDetails) {
    forecast_block series;
    read_series(x, series.name, series.x, estimation_series_messages);
    const int ar = read_non_negative_int(p, "Input p must be a non-negative integer");
    const int diff = read_non_negative_int(d, "Input d must be a non-negative integer");
    const int ma = read_non_negative_int(q, "Input q must be a non-negative integer");
    const bool withMean = read_has_mean(hasMean, diff > 0, "When input d > 0, hasMean must be FALSE");
    series.steps = read_num_forecast_optional(numForecast);
    require_some_order(ar, ma, diff);
    // n - 2p - q - d - h: the errors summed less the parameters estimated.
    css_fit fit;
    fit.df = degrees_of_freedom(
        series.x.size(),
        saturating_sum(saturating_sum(saturating_product(2, u64(ar)), u64(ma)), u64(diff) + (withMean ? 1 : 0)),
        "The size of input x is less than or equal to (2p+q+d) or (2p+q+d+1) if having mean");

    const std::size_t K = 1 + static_cast<std::size_t>(ar) + static_cast<std::size_t>(ma);
    fit.labels = css_parameter_labels(ar, ma, 0, 0);
    std::vector<double> lower, upper;
    read_parameter_bounds(lowerAndUpperBound, withMean, K, series.x,
                          "The number of rows in input lowerAndUpperBound must be the same as the number of model "
                          "parameters p+q or p+q+1 if hasMean is true",
                          lower, upper);
    const search_settings settings = read_search_settings(maxNumGenerations, seed, showDetails);
    css_report_rows(6, K, series.x.size(), series.steps, settings);

    GenericFunction3 objective(ar, ma, difference_series(series.x, diff));
    run_css_search(objective, lower, upper, settings, fit);
    fit.inference = arima_standard_errors(objective, withMean, fit.sigma, fit.df, fit.estimates);

    series.mean = fit.estimates[0];
    const std::vector<double> arList(fit.estimates.begin() + 1, fit.estimates.begin() + 1 + ar);
    const std::vector<double> maList(fit.estimates.begin() + 1 + ar, fit.estimates.end());
    const std::vector<double> fullAr = integrate_ar_polynomial(arList, diff);
    run_forecast(series, fullAr, maList, fit.sigma);

    CellMatrix table = css_report(6, fit, withMean, series, fullAr.size(), settings, "arima");
    table(0, 0) = "ARIMA(" + int_to_string(ar) + ", " + int_to_string(diff) + ", " + int_to_string(ma) + ") Model";
    table(2, 0) = "ARIMA(p, d, q)";
    table(2, 1) = "Order";
    const char* const names[] = {"p", "d", "q"};
    const int orders[] = {ar, diff, ma};
    write_order_rows(table, 0, names, orders);
    return table;
}

CellMatrix sarima(const CellMatrix& x, const CellMatrix& hasMean, const CellMatrix& p, const CellMatrix& d,
                  const CellMatrix& q, const CellMatrix& seasonalPeriod, const CellMatrix& seasonalP,
                  const CellMatrix& seasonalD, const CellMatrix& seasonalQ, const CellMatrix& numForecast,
                  const CellMatrix& lowerAndUpperBound, const CellMatrix& maxNumGenerations, const CellMatrix& seed,
                  const CellMatrix& showDetails) {
    forecast_block series;
    read_series(x, series.name, series.x, estimation_series_messages);
    const int ar = read_non_negative_int(p, "Input p must be a non-negative integer");
    const int diff = read_non_negative_int(d, "Input d must be a non-negative integer");
    const int ma = read_non_negative_int(q, "Input q must be a non-negative integer");
    const int s = read_non_negative_int(seasonalPeriod, "Input seasonalPeriod must be a non-negative integer", 1);
    const int sar = read_non_negative_int(seasonalP, "Input seasonalP must be a non-negative integer");
    const int sdiff = read_non_negative_int(seasonalD, "Input seasonalD must be a non-negative integer");
    const int sma = read_non_negative_int(seasonalQ, "Input seasonalQ must be a non-negative integer");
    std::vector<double> w = seasonal_difference_series(series.x, diff, s, sdiff);
    const bool withMean =
        read_has_mean(hasMean, diff > 0 || sdiff > 0, "When input d > 0 or seasonalD > 0, hasMean must be FALSE");
    series.steps = read_num_forecast_optional(numForecast);
    require_some_order(ar, ma, diff);
    // n - (P + D) s - P - Q - 2p - q - d - h.
    css_fit fit;
    const std::uint64_t seasonal =
        saturating_sum(saturating_product(u64(sar) + u64(sdiff), u64(s)), u64(sar) + u64(sma));
    const std::uint64_t regular = saturating_sum(saturating_product(2, u64(ar)), u64(ma) + u64(diff) + (withMean ? 1 : 0));
    fit.df = degrees_of_freedom(series.x.size(), saturating_sum(seasonal, regular),
                                "The size of input x is less than or equal to (2p+q+d+(P+D)*seasonalPeriod+P+Q) or "
                                "(2p+q+d+(P+D)*seasonalPeriod+P+Q+1) if having mean");

    const std::size_t K = 1 + static_cast<std::size_t>(ar) + static_cast<std::size_t>(ma) +
                          static_cast<std::size_t>(sar) + static_cast<std::size_t>(sma);
    fit.labels = css_parameter_labels(ar, ma, sar, sma);
    std::vector<double> lower, upper;
    read_parameter_bounds(lowerAndUpperBound, withMean, K, series.x,
                          "The number of rows in input lowerAndUpperBound must be the same as the number of model "
                          "parameters (p+q+seasonalP+seasonalQ) or (p+q+seasonalP+seasonalQ+1) if hasMean is true",
                          lower, upper);
    const search_settings settings = read_search_settings(maxNumGenerations, seed, showDetails);
    css_report_rows(8, K, series.x.size(), series.steps, settings);

    GenericFunctionForSARIMA objective(ar, ma, s, sar, sma, std::move(w));
    run_css_search(objective, lower, upper, settings, fit);
    fit.inference = sarima_standard_errors(objective, withMean, fit.sigma, fit.df, fit.estimates);

    double mean = 0.0;
    std::vector<double> arList, maList, sarList, smaList;
    split_de_param(fit.estimates, ar, ma, sar, sma, mean, arList, maList, sarList, smaList);
    series.mean = mean;
    const std::vector<double> fullAr = expand_sarima_ar(arList, diff, s, sarList, sdiff);
    const std::uint64_t reach = saturating_sum(series.x.size(), u64(series.steps));
    const std::vector<double> fullMa = expand_seasonal_ma(maList, s, reachable_seasonal_terms(smaList, s, reach));
    run_forecast(series, fullAr, fullMa, fit.sigma);

    CellMatrix table = css_report(8, fit, withMean, series, fullAr.size(), settings, "sarima");
    table(0, 0) = "SARIMA(" + int_to_string(ar) + ", " + int_to_string(diff) + ", " + int_to_string(ma) + ")x(" +
                  int_to_string(sar) + ", " + int_to_string(sdiff) + ", " + int_to_string(sma) + ")_" +
                  int_to_string(s) + " Model";
    table(2, 0) = "Regular ARIMA(p, d, q)";
    table(2, 1) = "Order";
    table(2, 2) = "Seasonal ARIMA(P, D, Q)";
    table(2, 3) = "Order";
    const char* const names[] = {"p", "d", "q"};
    const char* const seasonalNames[] = {"P", "D", "Q"};
    const int orders[] = {ar, diff, ma};
    const int seasonalOrders[] = {sar, sdiff, sma};
    write_order_rows(table, 0, names, orders);
    write_order_rows(table, 2, seasonalNames, seasonalOrders);
    table(6, 2) = "Seasonal Period";
    table(6, 3) = s;
    return table;
}

VELQUOR_FUNCTION(arima, " Builds an ARIMA model ",
                 range("x", " Input data of univariate time series with header in the first row "),
                 range("hasMean", " Optional: an indicator (TRUE or FALSE) whether to build model with mean. Default: TRUE "),
                 range("p", " Optional: the order of autoregressive (AR) terms. Default: 0 (no AR terms) "),
                 range("d", " Optional: the order of the difference. Default: 0 "),
                 range("q", " Optional: the order of moving averaging (MA) terms. Default: 0 (no MA terms) "),
                 range("numForecast", " Optional: number of forecast points in future. Default: 0 "),
                 range("lowerAndUpperBound", " Optional: a table containing constraints for model parameters in the order of: mean (if hasMean), (AR1, AR2, ..., MA1, MA2, ....). Each row is for each parameter in 2 columns: lower bound and upper bound "),
                 range("maxNumGenerations", " Optional: maximum number of generations, a positive integer. Default: 200 "),
                 range("seed", " Optional: a non-negative integer seed for generating random numbers. 0 is for using timer. Default: 100 "),
                 range("showDetails", " Optional: an indicator (TRUE or FALSE) whether to show the details of parameter estimation through optimization. Default: FALSE "))

VELQUOR_FUNCTION(sarima, " Builds a seasonal ARIMA model ",
                 range("x", " Input data of univariate time series with header in the first row "),
                 range("hasMean", " Optional: an indicator (TRUE or FALSE) whether to build model with mean. Default: TRUE "),
                 range("p", " Optional: the order of autoregressive (AR) terms. Default: 0 (no AR terms) "),
                 range("d", " Optional: the order of the difference. Default: 0 "),
                 range("q", " Optional: the order of moving averaging (MA) terms. Default: 0 (no MA terms) "),
                 range("seasonalPeriod", " Optional: seasonal period. Default: 0 "),
                 range("seasonalP", " Optional: the order of seasonal autoregressive (AR) terms. Default: 0 (no seasonal AR terms) "),
                 range("seasonalD", " Optional: order of seasonal difference. Default: 0 "),
                 range("seasonalQ", " Optional: the order of seasonal moving averaging (MA) terms. Default: 0 (no seasonal MA terms) "),
                 range("numForecast", " Optional: number of forecast points in future. Default: 0 "),
                 range("lowerAndUpperBound", " Optional: a table containing constraints for model parameters in the order of: mean (if hasMean), (AR1, ..., MA1, ...), seasonal (AR1, ..., MA1, ...). Each row is for each parameter in 2 columns: lower bound and upper bound "),
                 range("maxNumGenerations", " Optional: maximum number of generations, a positive integer. Default: 200 "),
                 range("seed", " Optional: a non-negative integer seed for generating random numbers. 0 is for using timer. Default: 100 "),
                 range("showDetails", " Optional: an indicator (TRUE or FALSE) whether to show the details of parameter estimation through optimization. Default: FALSE "))

}  // namespace velquor
