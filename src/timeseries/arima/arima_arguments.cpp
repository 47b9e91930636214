/*
 * Implements the argument readers of the ARIMA functions. Each reader converts one worksheet
 * argument, keeps its default when the argument is left out, and throws the caller's message when
 * the value is out of range. checked_table_rows guards result sizes formed in 64 bits.
 */
#include "timeseries/arima/arima_arguments.h"

#include <cstdint>

#include "addin/arg_converters.h"
#include "addin/vector_converters.h"
#include "core/error.h"

namespace velquor {

const series_messages forecast_series_messages = {"There is no input data for x", "Input data for x must be in one column",
                                                  "Header for variable name of x must be a string"};
// Differs from the forecast set only in letter case and wording.
const series_messages estimation_series_messages = {"there is no input data for x",
                                                    "Input data for x must be in one column",
                                                    "Header for variable name x must be a string"};

void read_series(const CellMatrix& x, std::string& name, std::vector<double>& values,
                 const series_messages& messages) {
    // The checks run in this order, so a one-row range reports missing data even if it also has
    // several columns.
    if (x.RowsInStructure() < 2) throw velquor::error(messages.noData);
    if (x.ColumnsInStructure() > 1) throw velquor::error(messages.notOneColumn);
    if (!x(0, 0).IsText()) throw velquor::error(messages.headerNotText);
    range_to_named_vector(x, name, values);
}

int read_non_negative_int(const CellMatrix& range, const char* message, int defaultValue) {
    int value = defaultValue;
    arg_to_int(range, value, message);
    if (value < 0) throw velquor::error(message);
    return value;
}

double read_sigma(const CellMatrix& sigma, const char* message) {
    double sd = 1.0;
    arg_to_double(sigma, sd, message);
    if (sd < 0) throw velquor::error(message);
    return sd;
}

int read_num_forecast(const CellMatrix& numForecast) {
    int steps = 0;
    arg_to_int_required(numForecast, steps, "Input numForecast must be a positive integer");
    if (steps < 1) throw velquor::error("Input numForecast must be a positive integerr");
    return steps;
}

std::size_t checked_table_rows(std::uint64_t rows) {
    // For example, 2147483648 rows are refused and 2147483647 rows pass.
    if (rows > static_cast<std::uint64_t>(INT32_MAX)) throw velquor::error("The result table is too large");
    return static_cast<std::size_t>(rows);
}

}  // namespace velquor
