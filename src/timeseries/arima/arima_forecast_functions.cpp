// arima_forecast and sarima_forecast: forecasts from coefficients the user already holds.
#include <cstdint>
#include <string>
#include <vector>

#include "addin/arg_converters.h"
#include "addin/cell_values.h"
#include "addin/frame.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "timeseries/arima/arima_arguments.h"
#include "timeseries/arima/arima_functions.h"
#include "timeseries/arima/arima_polynomials.h"
#include "timeseries/arima/forecast_table.h"

namespace velquor {

namespace {

// Shared by both functions for the regular difference order d, so each reports a bad d with the
// same text.
const char* const d_message = "Input d must be a non-negative integer";
const char* const sigma_message = "Input sigma must be a non-negative number";

// Every order and period argument goes through this helper, so each gets the same non-negative
// integer check with its own message.
int read_order(const CellMatrix& range, const char* message) { return read_non_negative_int(range, message); }

}  // namespace

// Builds the forecast as a pure ARMA forecast on the undifferenced series. The d differences are
// folded into the AR list by integrate_ar_polynomial. The table has 7 columns: the title in row 0,
// the order block in rows 2 to 5 and the forecast block from row 7.
CellMatrix arima_forecast(const CellMatrix& x, const CellMatrix& numForecast, const CellMatrix& mean,
                          const CellMatrix& ar, const CellMatrix& d, const CellMatrix& ma, const CellMatrix& sigma) {
    // block carries x, the step count, the mean and the AR list. forecast_arma later fills its
    // forecast fields, and write_forecast_block reads them back.
    forecast_block block = read_forecast_head(x, numForecast, mean, ar);
    const std::vector<double>& arList = block.ar;
    std::vector<double> maList;
    const int diff = read_order(d, d_message);
    range_to_vector_optional(ma, maList, "Input MA must be numbers");
    // 1.0 is the documented default of sigma, the value sd keeps before arg_to_double runs.
    double sd = 1.0;
    arg_to_double(sigma, sd, sigma_message);
    // Zero is accepted as a standard deviation; only a negative value is rejected.
    if (sd < 0) throw velquor::error(sigma_message);

    // The integrated AR list has p + d entries, because each pass of integrate_ar_polynomial adds
    // one; for example, two AR coefficients with d = 1 give 3. The sum saturates, so a huge d
    // cannot wrap.
    const std::uint64_t lags = saturating_sum(arList.size(), static_cast<std::uint64_t>(diff));
    const std::size_t rows = forecast_table_rows(block, lags, 11);
    // The differencing is never applied to the data here. It enters only as the factor (1 - B)^d
    // in the AR list passed to forecast_arma.
    forecast_arma(block.x, block.steps, block.mean, integrate_ar_polynomial(arList, diff), maList, sd, block);

    // p and q are the lengths of the coefficient lists the user gave, not separate order
    // arguments.
    const int p = static_cast<int>(arList.size()), q = static_cast<int>(maList.size());
    CellMatrix table(rows, 7);
    // For example, ar = {0.5, -0.2}, d = 1 and an empty ma give "ARIMA(2, 1, 0) Model Forecast".
    table(0, 0) = "ARIMA(" + int_to_string(p) + ", " + int_to_string(diff) + ", " + int_to_string(q) +
                  ") Model Forecast";
    table(2, 0) = "ARIMA(p, d, q)";
    table(2, 1) = "Order";
    const char* const names[] = {"p", "d", "q"};
    const int orders[] = {p, diff, q};
    // Rows 3 to 5 pair each order name in column 0 with its value in column 1, leaving row 6 empty
    // before the forecast block at row 7.
    for (std::size_t k = 0; k < 3; ++k) {
        table(3 + k, 0) = names[k];
        table(3 + k, 1) = orders[k];
    }
    write_forecast_block(table, 7, block, static_cast<std::size_t>(lags));
    return table;
}

// Same layout as arima_forecast, except that the seasonal orders take columns 2 and 3 and the
// seasonal period takes row 6, which pushes the forecast block down to row 8. The differencing
// orders and the period go to forecast_sarima separately rather than being folded into the AR list
// here.
CellMatrix sarima_forecast(const CellMatrix& x, const CellMatrix& numForecast, const CellMatrix& mean,
                           const CellMatrix& ar, const CellMatrix& d, const CellMatrix& ma,
                           const CellMatrix& seasonalPeriod, const CellMatrix& seasonalAR, const CellMatrix& seasonalD,
                           const CellMatrix& seasonalMA, const CellMatrix& sigma) {
    forecast_block block = read_forecast_head(x, numForecast, mean, ar);
    const std::vector<double>& arList = block.ar;
    std::vector<double> maList, seasonalArList, seasonalMaList;
    range_to_vector_optional(ma, maList, "Input MA must be numbers");
    const int diff = read_order(d, d_message);
    // A period of 0 is allowed; the polynomial routines treat a seasonal factor of lag 0
    // specially.
    const int s = read_order(seasonalPeriod, "Input seasonalPeriod must be a non-negative integer");
    range_to_vector_optional(seasonalAR, seasonalArList, "Input seasonalAR must be numbers");
    range_to_vector_optional(seasonalMA, seasonalMaList, "Input seasonalMA must be numbers");
    const int seasonalDiff = read_order(seasonalD, "Input seasonalD must be a non-negative integer");
    double sd = 1.0;
    arg_to_double(sigma, sd, sigma_message);
    if (sd < 0) throw velquor::error("Input sd must be a non-negative number");

    // p + P s + d + D s, the length of the full autoregressive list and the first fitted time.
    const std::uint64_t period = static_cast<std::uint64_t>(s);
    // For example, p = 1, P = 1, s = 12, d = 1 and D = 1 give 1 + 12 + 1 + 12 = 26. Each product
    // and sum saturates instead of wrapping.
    const std::uint64_t lags = saturating_sum(
        saturating_sum(arList.size(), saturating_product(seasonalArList.size(), period)),
        saturating_sum(static_cast<std::uint64_t>(diff), saturating_product(static_cast<std::uint64_t>(seasonalDiff), period)));
    const std::size_t rows = forecast_table_rows(block, lags, 12);

    // The field order is mean, ar, ma, seasonalAr, seasonalMa, the same order in which
    // split_de_param fills this struct.
    const sarima_parameters parts{block.mean, arList, maList, seasonalArList, seasonalMaList};
    forecast_sarima(block.x, block.steps, parts, diff, s, seasonalDiff, sd, block);

    const int p = static_cast<int>(arList.size()), q = static_cast<int>(maList.size());
    const int P = static_cast<int>(seasonalArList.size()), Q = static_cast<int>(seasonalMaList.size());
    CellMatrix table(rows, 7);
    // For example, p = 1, d = 1, q = 0, P = 1, D = 1, Q = 0 and s = 12 give "SARIMA(1, 1, 0)x(1,
    // 1, 0)_12 Model Forecast".
    table(0, 0) = "SARIMA(" + int_to_string(p) + ", " + int_to_string(diff) + ", " + int_to_string(q) + ")x(" +
                  int_to_string(P) + ", " + int_to_string(seasonalDiff) + ", " + int_to_string(Q) + ")_" +
                  int_to_string(s) + " Model Forecast";
    table(2, 0) = "Regular ARIMA(p, d, q)";
    table(2, 1) = "Order";
    table(2, 2) = "Seasonal ARIMA(P, D, Q)";
    table(2, 3) = "Order";
    const char* const names[] = {"p", "d", "q", "P", "D", "Q"};
    const int orders[] = {p, diff, q, P, seasonalDiff, Q};
    // Entry k of each array is the regular order and entry k + 3 the matching seasonal one, so one
    // pass fills both column pairs.
    for (std::size_t k = 0; k < 3; ++k) {
        table(3 + k, 0) = names[k];
        table(3 + k, 1) = orders[k];
        table(3 + k, 2) = names[k + 3];
        table(3 + k, 3) = orders[k + 3];
    }
    // Row 6 now holds the period, which is why the forecast block starts at row 8 here rather than
    // row 7.
    table(6, 2) = "Seasonal Period";
    table(6, 3) = s;
    write_forecast_block(table, 8, block, static_cast<std::size_t>(lags));
    return table;
}

// The argument list follows the parameter order of arima_forecast one for one, each with its help
// text. The defaults named in that text are the values the function body falls back to.
VELQUOR_FUNCTION(arima_forecast, " Forecasts given an ARIMA model ",
                 range("x", " Input data of univariate time series with header in the first row "),
                 range("numForecast", " The number of forecast points in future "),
                 range("mean", " Optional: mean of the process. Default: 0 "),
                 range("ar", " Optional: coefficients of autoregressive (AR) terms in one row or one column. Default: empty (no AR terms) "),
                 range("d", " Optional: order of the difference. Default: 0 "),
                 range("ma", " Optional: coefficients of moving averaging (MA) terms in one row or one column. Default: empty (no MA terms) "),
                 range("sigma", " Optional: standard deviation of white noise term. Default: 1 "))

VELQUOR_FUNCTION(sarima_forecast, " Forecasts given a seasonal ARIMA (SARIMA) model ",
                 range("x", " Input data of univariate time series with header "),
                 range("numForecast", " The number of forecast points in future "),
                 range("mean", " Optional: mean of the process. Default: 0 "),
                 range("ar", " Optional: coefficients of autoregressive (AR) terms in one row or one column. Default: empty (no AR terms) "),
                 range("d", " Optional: order of the difference. Default: 0 "),
                 range("ma", " Optional: coefficients of moving averaging (MA) terms in one row or one column. Default: empty (no MA terms) "),
                 range("seasonalPeriod", " Optional: seasonal period. Default: 0 "),
                 range("seasonalAR", " Optional: coefficients of seasonal autoregressive (AR) terms in one row or one column. Default: empty (no seasonal AR terms) "),
                 range("seasonalD", " Optional: order of the seasonal difference. Default: 0 "),
                 range("seasonalMA", " Optional: coefficients of seasonal moving averaging (MA) terms in one row or one column. Default: empty (no seasonal MA terms) "),
                 range("sigma", " Optional: standard deviation of white noise term. Default: 1 "))

}  // namespace velquor
