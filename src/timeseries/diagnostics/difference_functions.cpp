// ts_diff and ts_sma: lagged differences and simple moving averages of a series, each written
// as one column under its own header.
#include <algorithm>
#include <string>
#include <vector>

#include "addin/arg_converters.h"
#include "addin/cell_values.h"
#include "addin/frame.h"
#include "core/error.h"
#include "timeseries/arima/arima_polynomials.h"
#include "timeseries/diagnostics/diagnostics_functions.h"
#include "timeseries/diagnostics/moving_average.h"
#include "timeseries/diagnostics/series_arguments.h"

namespace velquor {

namespace {

// The header goes in row 0 and the values start at row 1, so n values give an (n+1)-by-1 table.
CellMatrix column_table(const std::string& header, const std::vector<double>& values) {
    CellMatrix result(values.size() + 1, 1);
    result(0, 0) = header;
    for (std::size_t i = 0; i < values.size(); ++i) result(i + 1, 0) = values[i];
    return result;
}

}  // namespace

CellMatrix ts_diff(const CellMatrix& x, const CellMatrix& lag, const CellMatrix& order) {
    std::string name;
    std::vector<double> values;
    read_named_series(x, x_series_messages, name, values);
    const std::size_t n = values.size();

    int lags = read_int_at_least(lag, 1, 1, "Input lag must be a positive integer");
    // A lag beyond the series is clamped to n - 1: with 5 values, lag 9 becomes 4, leaving one
    // difference.
    if (static_cast<std::size_t>(lags) > n - 1) lags = static_cast<int>(n - 1);

    // The order defaults to 1 when omitted, and the same message covers a bad cell and a value
    // below 1.
    const int passes = read_int_at_least(order, 1, 1, "Input order must be a positive integer");

    // After n passes nothing is left (lag >= 1) or the single value is already 0 (lag 0), so
    // further passes change nothing and a huge order costs no time.
    const int effective = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(passes), n));
    // The header shows the clamped lag but the requested order: lag 9 and order 3 on 5 values give
    // "diff(4,3)".
    return column_table("diff(" + int_to_string(lags) + "," + int_to_string(passes) + ")",
                        seasonal_difference_series(values, 0, lags, effective));
}

CellMatrix ts_sma(const CellMatrix& x, const CellMatrix& n) {
    std::string name;
    std::vector<double> values;
    read_named_series(x, x_series_messages, name, values);

    const char* const window_message = "Input n must be a positive integer";
    int window = 0;
    // Unlike lag and order, n has no default, so an omitted argument fails with the same message
    // as a non-positive one.
    arg_to_int_required(n, window, window_message);
    if (window < 1) throw velquor::error(window_message);
    // A window longer than the series would leave no complete window to average.
    if (values.size() < static_cast<std::size_t>(window))
        throw velquor::error("Number of data points in a series is less than the number of data points for average");
    // The result holds N - n + 1 averages; window 3 on 10 values gives 8 rows under the header.
    return column_table("Average(" + int_to_string(window) + ")",
                        simple_moving_average(values, static_cast<std::size_t>(window)));
}

VELQUOR_FUNCTION(ts_diff, " Calculates the differences given lag and order ",
                 range("x", " Input data of univariate time series with header in the first row "),
                 range("lag", " Optional: lag for differences. Default: 1 "),
                 range("order", " Optional: order for differences. Default: 1 "))

VELQUOR_FUNCTION(ts_sma, " Calculates the simple moving average (SMA) of a time series ",
                 range("x", " Input data of univariate time series with header in the first row "),
                 range("n", " Number of data points for average "))

}  // namespace velquor
