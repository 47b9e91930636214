// Argument readers and table sizing shared by the ARIMA family's worksheet functions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/xlw/CellMatrix.h"
#include "timeseries/arima/saturating.h"

namespace velquor {

// The three shape messages of a series argument, which differ between functions.
struct series_messages {
    const char* noData;
    const char* notOneColumn;
    const char* headerNotText;
};
// Those of the forecasting functions ("There is no input data for x", ...).
extern const series_messages forecast_series_messages;
// Those of the estimators ("there is no input data for x", ...).
extern const series_messages estimation_series_messages;

// The series x: at least 2 rows, 1 column and a text header, each with its own message, then
// the trimmed header as name and the numbers below it.
void read_series(const CellMatrix& x, std::string& name, std::vector<double>& values,
                 const series_messages& messages = forecast_series_messages);

// An optional order or count: the default when left out; the message for a cell that is not a
// number and for a value below 0.
int read_non_negative_int(const CellMatrix& range, const char* message, int defaultValue = 0);

// sigma: 1 when left out; the message for a cell that is not a number and for a value below 0
// (0 passes, whatever the message asks).
double read_sigma(const CellMatrix& sigma, const char* message);

// numForecast: required, at least 1 ("...integer" from the reader, "...integerr" below 1).
int read_num_forecast(const CellMatrix& numForecast);

// A row count made from user integers, formed in 64 bits by the caller: it must fit the 32-bit
// row count of a result table, else "The result table is too large".
std::size_t checked_table_rows(std::uint64_t rows);

}  // namespace velquor
