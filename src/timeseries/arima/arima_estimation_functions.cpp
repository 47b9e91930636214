// arima and sarima: conditional-least-squares fits by differential evolution, with standard
// errors, fitted values and forecasts in one report.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "addin/arg_converters.h"
#include "addin/cell_values.h"
#include "addin/frame.h"
#include "addin/report_table.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "core/sheet_limits.h"
#include "timeseries/arima/arima_arguments.h"
#include "timeseries/arima/arima_functions.h"
#include "timeseries/arima/arima_polynomials.h"
#include "timeseries/arima/css_estimation.h"
#include "timeseries/arima/forecast_table.h"

namespace velquor {

namespace {

// hasMean defaults to TRUE. With any differencing, a left-out hasMean therefore throws
// differencedMessage, and the caller must pass FALSE explicitly.
bool read_has_mean(const CellMatrix& hasMean, bool differenced, const char* differencedMessage) {
    bool value = true;
    arg_to_bool(hasMean, value, "Input hasMean must be either TRUE or FALSE");
    if (value && differenced) throw velquor::error(differencedMessage);
    return value;
}

// Unlike read_num_forecast, this reader allows 0, which is also its default.
int read_num_forecast_optional(const CellMatrix& numForecast) {
    return read_non_negative_int(numForecast, "Input numForecast must be a non-negative integer");
}

void require_some_order(int p, int q, int d) {
    // Summed in 64 bits so large orders cannot overflow int. sarima passes only its regular
    // orders, so seasonal orders alone do not pass this test.
    if (static_cast<std::int64_t>(p) + q + d < 1) throw velquor::error("Inputs p, q, and d cannot be all 0");
}

// df = n - needed, needed formed without wrapping; the message when it is below 1.
double degrees_of_freedom(std::size_t n, std::uint64_t needed, const char* message) {
    // n <= needed throws, so df is at least 1. For example, n = 10, p = 2, q = 1, d = 0 with a
    // mean gives needed = 4 + 1 + 0 + 1 = 6 and df = 4.
    if (static_cast<std::uint64_t>(n) <= needed) throw velquor::error(message);
    return static_cast<double>(static_cast<std::uint64_t>(n) - needed);
}

// Callers pass values already checked to be non-negative, so the widening keeps them unchanged.
std::uint64_t u64(int v) { return static_cast<std::uint64_t>(v); }

// The bounds of the K parameters: the defaults when left out; else two columns, the mean's row
// left out of the table when hasMean is false; rowCountMessage when the rows are not the parameters.
void read_parameter_bounds(const CellMatrix& range, bool hasMean, std::size_t K, const std::vector<double>& x,
                           const char* rowCountMessage, std::vector<double>& lower, std::vector<double>& upper) {
    if (is_empty_argument(range)) {
        default_parameter_bounds(hasMean, K, x, lower, upper);
        return;
    }
    // A given table needs at least one row and exactly two columns: lower bound, then upper bound.
    if (range.RowsInStructure() == 0 || range.ColumnsInStructure() != 2)
        throw velquor::error("Input lowerAndUpperBound must be in 2 columns: lower bound and upper bound");
    column_j_to_vector(range, 0, lower);
    column_j_to_vector(range, 1, upper);
    // Without a mean the user lists only the AR and MA rows, so a 0, 0 row fills the mean's slot
    // and the vectors reach K entries. For example, p = 1, q = 1 without a mean: 2 rows are given,
    // 3 after the insert.
    if (!hasMean) {
        lower.insert(lower.begin(), 0.0);
        upper.insert(upper.begin(), 0.0);
    }
    if (lower.size() != K) throw velquor::error(rowCountMessage);
    // Equal bounds pass, and so does the inserted 0, 0 row.
    for (std::size_t k = 0; k < K; ++k)
        if (lower[k] > upper[k])
            throw velquor::error("lower bound must be less than or equal to upper bound in lowerAndUpperBound");
}

// maxNumGenerations, seed and showDetails, in that order.
search_settings read_search_settings(const CellMatrix& maxNumGenerations, const CellMatrix& seed,
                                     const CellMatrix& showDetails) {
    search_settings settings;
    const char* const generations_message = "Input maxNumGenerations must be a positive integer";
    // maxNumGenerations keeps the search_settings default when left out and must be at least 1.
    // seed defaults to 100 and may be 0.
    arg_to_int(maxNumGenerations, settings.maxNumGenerations, generations_message);
    if (settings.maxNumGenerations < 1) throw velquor::error(generations_message);
    settings.seed = read_non_negative_int(seed, "Input seed must be a non-negative integer", 100);
    arg_to_bool(showDetails, settings.showDetails, "Input showDetails must be either TRUE or FALSE");
    return settings;
}

// The report: top + 13 + K + n + F rows, and 7 + G more with the details; 7 columns, or K + 2
// when the details list the parameters. The rows are formed in 64 bits and refused beyond a
// table's 32-bit row count, then a report larger than the sheet is refused.
table_size css_report_size(std::size_t top, std::size_t K, std::size_t n, int numForecast,
                            const search_settings& settings) {
    // For example, top = 6, K = 3, n = 100, F = 5 gives 6 + 13 + 3 + 100 + 5 = 127 rows and 7
    // columns. With details and 200 generations this becomes 127 + 207 = 334 rows, still 7 columns
    // until K exceeds 5.
    std::uint64_t rows = saturating_sum(top + 13 + K, saturating_sum(n, static_cast<std::uint64_t>(numForecast)));
    if (settings.showDetails) rows = saturating_sum(rows, 7 + static_cast<std::uint64_t>(settings.maxNumGenerations));
    const table_size size{checked_table_rows(rows), settings.showDetails ? std::max<std::size_t>(7, K + 2) : 7};
    check_result_fits_sheet(size);
    return size;
}

// The report below its order block (which the caller writes in rows 0 .. top - 1): SSE, Sigma
// and DF from row `top`, the parameter table, the series with its fitted values and forecasts
// (fitted values from index firstFitted), the search details when asked, and the end row.
CellMatrix css_report(std::size_t top, const css_fit& fit, bool hasMean, const forecast_block& series,
                      std::size_t firstFitted, const search_settings& settings, const std::string& functionName) {
    const std::size_t K = fit.estimates.size(), n = series.x.size(), F = series.forecast.size();
    const std::size_t G = fit.search.bestValues.size();
    // The size is recomputed with F, the number of forecasts actually produced.
    const table_size size = css_report_size(top, K, n, static_cast<int>(F), settings);
    CellMatrix table(size.rows, size.columns);

    const char* const figures[] = {"SSE", "Sigma", "DF"};
    const double values[] = {fit.sse, fit.sigma, fit.df};
    // Rows top to top + 2 hold SSE, Sigma and DF. Rows top + 3 and top + 5 stay blank around the
    // title at top + 4.
    for (std::size_t k = 0; k < 3; ++k) {
        table(top + k, 0) = figures[k];
        table(top + k, 1) = values[k];
    }
    table(top + 4, 0) = "Model Parameter Estimates";
    const char* const heads[] = {"#", "Variable", "Estimate", "Standard Error", "t value", "P Value"};
    for (std::size_t c = 0; c < 6; ++c) table(top + 6, c) = heads[c];
    for (std::size_t i = 0; i < K; ++i) {
        const std::size_t r = top + 7 + i;
        table(r, 0) = static_cast<double>(i + 1);
        table(r, 1) = fit.labels[i];
        // Parameter 0 is the mean slot. Without a mean it keeps its label and shows NA in the four
        // figure columns.
        if (i == 0 && !hasMean) {
            for (std::size_t c = 2; c < 6; ++c) table(r, c) = "NA";
            continue;
        }
        table(r, 2) = fit.estimates[i];
        table(r, 3) = fit.inference.standardErrors[i];
        table(r, 4) = fit.inference.tValues[i];
        table(r, 5) = fit.inference.pValues[i];
    }
    // The parameters end at top + 6 + K, so row top + 7 + K stays blank before the series block.
    write_forecast_block(table, top + 8 + K, series, firstFitted, "Time Series Estimation", series.name + " Predicted");

    // Without details this is the last table row. With top = 6, K = 3, n = 100, F = 5 it is row
    // 126 of 127.
    std::size_t end = top + 12 + K + n + F;  // E + 2, E the last row of the series block
    if (settings.showDetails) {
        // The details are placed relative to e: title at e + 2, solution heads at e + 4 with
        // values at e + 5, generation heads at e + 7, and one row per generation from e + 8.
        const std::size_t e = end - 2;
        table(e + 2, 0) = "Parameter Estimation Details in Differential Evolution Solver";
        table(e + 4, 0) = "Optimal Solution";
        table(e + 7, 0) = "Generation";
        table(e + 5, 0) = "Value";
        table(e + 5, 1) = fit.sse;
        // Both head rows list SSE and then the K parameter labels, using K + 2 columns, which
        // css_report_size provides when details are on.
        for (std::size_t r : {e + 4, e + 7}) {
            table(r, 1) = "SSE";
            for (std::size_t k = 0; k < K; ++k) table(r, 2 + k) = fit.labels[k];
        }
        for (std::size_t k = 0; k < K; ++k) table(e + 5, 2 + k) = fit.estimates[k];
        for (std::size_t g = 0; g < G; ++g) {
            const std::size_t r = e + 8 + g;
            table(r, 0) = static_cast<double>(g + 1);
            table(r, 1) = fit.search.bestValues[g];
            for (std::size_t k = 0; k < K; ++k) table(r, 2 + k) = fit.search.bestMembers[g][k];
        }
        // Row e + 8 + G stays blank before the end marker.
        end = e + 9 + G;
    }
    table(end, 0) = end_of_output_marker + functionName;
    return table;
}

// Writes three name and order pairs in rows 3 to 5, the names in the given column and the orders
// in the next one.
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
    // All orders are read before this test, so an invalid order reports its own message first.
    require_some_order(ar, ma, diff);
    // n - 2p - q - d - h: the errors summed less the parameters estimated.
    css_fit fit;
    // needed = 2p + q + d, plus 1 with a mean. For example, n = 50, p = 1, d = 1, q = 1 (so
    // hasMean is FALSE) gives needed = 2 + 1 + 1 = 4 and df = 46.
    fit.df = degrees_of_freedom(
        series.x.size(),
        saturating_sum(saturating_sum(saturating_product(2, u64(ar)), u64(ma)), u64(diff) + (withMean ? 1 : 0)),
        "The size of input x is less than or equal to (2p+q+d) or (2p+q+d+1) if having mean");

    // K always counts the mean slot, even when hasMean is FALSE, matching the row
    // read_parameter_bounds inserts.
    const std::size_t K = 1 + static_cast<std::size_t>(ar) + static_cast<std::size_t>(ma);
    fit.labels = css_parameter_labels(ar, ma, 0, 0);
    std::vector<double> lower, upper;
    read_parameter_bounds(lowerAndUpperBound, withMean, K, series.x,
                          "The number of rows in input lowerAndUpperBound must be the same as the number of model "
                          "parameters p+q or p+q+1 if hasMean is true",
                          lower, upper);
    const search_settings settings = read_search_settings(maxNumGenerations, seed, showDetails);
    // Only the size check is wanted here, and its result is dropped, so a report too large for the
    // sheet is refused before fit_arima runs.
    css_report_size(6, K, series.x.size(), series.steps, settings);

    fit_arima(series.x, withMean, ar, diff, ma, lower, upper, settings, fit);
    // Fills series with fitted values and forecasts and returns the first index that has a fitted
    // value, which the report uses for the fitted column.
    const std::size_t firstFitted = forecast_arima_fit(fit, series.x, ar, diff, series.steps, series);

    // top = 6 leaves rows 0 to 5 for the title, the order heads and the p, d and q rows written
    // below.
    CellMatrix table = css_report(6, fit, withMean, series, firstFitted, settings, "arima");
    // For example, p = 1, d = 1, q = 2 gives "ARIMA(1, 1, 2) Model".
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
    // seasonalPeriod stays 1 when left out; 0 is accepted.
    const int s = read_non_negative_int(seasonalPeriod, "Input seasonalPeriod must be a non-negative integer", 1);
    const int sar = read_non_negative_int(seasonalP, "Input seasonalP must be a non-negative integer");
    const int sdiff = read_non_negative_int(seasonalD, "Input seasonalD must be a non-negative integer");
    const int sma = read_non_negative_int(seasonalQ, "Input seasonalQ must be a non-negative integer");
    // w is the differenced series the fit runs on, while series.x stays undifferenced for the
    // report and the forecasts.
    std::vector<double> w = seasonal_difference_series(series.x, diff, s, sdiff);
    const bool withMean =
        read_has_mean(hasMean, diff > 0 || sdiff > 0, "When input d > 0 or seasonalD > 0, hasMean must be FALSE");
    series.steps = read_num_forecast_optional(numForecast);
    require_some_order(ar, ma, diff);
    // n - (P + D) s - P - Q - 2p - q - d - h.
    css_fit fit;
    // seasonal = (P + D) s + P + Q and regular = 2p + q + d + h. For example, n = 120, p = q = 1,
    // d = 0, s = 12 and P = D = Q = 1 with no mean give 26 + 3 = 29 and df = 91.
    const std::uint64_t seasonal =
        saturating_sum(saturating_product(u64(sar) + u64(sdiff), u64(s)), u64(sar) + u64(sma));
    const std::uint64_t regular = saturating_sum(saturating_product(2, u64(ar)), u64(ma) + u64(diff) + (withMean ? 1 : 0));
    fit.df = degrees_of_freedom(series.x.size(), saturating_sum(seasonal, regular),
                                "The size of input x is less than or equal to (2p+q+d+(P+D)*seasonalPeriod+P+Q) or "
                                "(2p+q+d+(P+D)*seasonalPeriod+P+Q+1) if having mean");

    // K counts the mean slot plus the regular and seasonal AR and MA terms, the same order as the
    // rows of lowerAndUpperBound.
    const std::size_t K = 1 + static_cast<std::size_t>(ar) + static_cast<std::size_t>(ma) +
                          static_cast<std::size_t>(sar) + static_cast<std::size_t>(sma);
    fit.labels = css_parameter_labels(ar, ma, sar, sma);
    std::vector<double> lower, upper;
    read_parameter_bounds(lowerAndUpperBound, withMean, K, series.x,
                          "The number of rows in input lowerAndUpperBound must be the same as the number of model "
                          "parameters (p+q+seasonalP+seasonalQ) or (p+q+seasonalP+seasonalQ+1) if hasMean is true",
                          lower, upper);
    const search_settings settings = read_search_settings(maxNumGenerations, seed, showDetails);
    // top = 8, since this order block also holds the seasonal period in row 6.
    css_report_size(8, K, series.x.size(), series.steps, settings);

    // fit_sarima takes no d or D, because it works on the already differenced w, which is moved
    // in.
    fit_sarima(std::move(w), withMean, ar, ma, s, sar, sma, lower, upper, settings, fit);
    // Forecasting gets the original x together with all regular and seasonal orders.
    const std::size_t firstFitted =
        forecast_sarima_fit(fit, series.x, ar, diff, ma, s, sar, sdiff, sma, series.steps, series);

    CellMatrix table = css_report(8, fit, withMean, series, firstFitted, settings, "sarima");
    // For example, p = 1, d = 0, q = 1, P = D = Q = 1 and s = 12 give "SARIMA(1, 0, 1)x(1, 1,
    // 1)_12 Model".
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
    // Regular orders go in columns 0 and 1 and seasonal orders in columns 2 and 3, both in rows 3
    // to 5.
    write_order_rows(table, 0, names, orders);
    write_order_rows(table, 2, seasonalNames, seasonalOrders);
    table(6, 2) = "Seasonal Period";
    table(6, 3) = s;
    return table;
}

// Registers arima with the frame, its help entries following arima's parameter order.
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
