// What arima_forecast and sarima_forecast share: the arguments they read first, the sizing of
// their tables and the series-and-forecast block below their order blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/xlw/CellMatrix.h"
#include "timeseries/arima/forecast_arma.h"

namespace velquor {

// The series with its name and what forecast_arma makes of it.
struct forecast_block : arma_forecast {
    std::string name;
    std::vector<double> x, ar;
    int steps = 0;
    double mean = 0.0;
};

// x, numForecast, mean and ar, checked in that order.
forecast_block read_forecast_head(const CellMatrix& x, const CellMatrix& numForecast, const CellMatrix& mean,
                                  const CellMatrix& ar);

// n + steps + headRows rows, after the series is found at least as long as the full
// autoregressive list (lags, saturated rather than wrapped); a table of that many rows and 7
// columns is refused when the sheet cannot hold it, before any forecast is made.
std::size_t forecast_table_rows(const forecast_block& block, std::uint64_t lags, std::uint64_t headRows);

// From row `top`: the title ("Time Series Forecast" by default), an empty row, the header row
// (column 3 headed "Forecast" by default), one row per observation (the fitted value only from
// index firstFitted on), one per forecast step numbered from 1.
void write_forecast_block(CellMatrix& table, std::size_t top, const forecast_block& block, std::size_t firstFitted,
                          const std::string& title = "Time Series Forecast",
                          const std::string& fittedHeader = "Forecast");

}  // namespace velquor
