/*
 * Helpers shared by the forecast worksheet functions. read_forecast_head reads the leading
 * arguments into a forecast_block. forecast_table_rows checks the series length and the table size
 * before any forecasting. write_forecast_block lays the block's series, residuals, fitted values
 * and forecast rows into the result. The block is itself an arma_forecast, so forecast_arma can
 * fill its lists in place before it is written.
 */
#include "timeseries/arima/forecast_table.h"

#include "addin/arg_converters.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "core/sheet_limits.h"
#include "timeseries/arima/arima_arguments.h"

namespace velquor {

forecast_block read_forecast_head(const CellMatrix& x, const CellMatrix& numForecast, const CellMatrix& mean,
                                  const CellMatrix& ar) {
    forecast_block block;
    read_series(x, block.name, block.x);
    block.steps = read_num_forecast(numForecast);
    arg_to_double(mean, block.mean, "Input mean must be a number");
    range_to_vector_optional(ar, block.ar, "Input AR must be numbers");
    return block;
}

std::size_t forecast_table_rows(const forecast_block& block, std::uint64_t lags, std::uint64_t headRows) {
    const std::uint64_t n = block.x.size();
    // The same check and message as forecast_arma, made here before the table size is checked.
    if (n < lags) throw velquor::error(series_too_short_message);
    // n + steps + headRows saturates, so an oversized total stays at the largest value instead of
    // wrapping to a small table.
    const std::size_t rows = checked_table_rows(saturating_sum(n, static_cast<std::uint64_t>(block.steps) + headRows));
    check_result_fits_sheet(rows, 7);
    return rows;
}

void write_forecast_block(CellMatrix& table, std::size_t top, const forecast_block& block, std::size_t firstFitted,
                          const std::string& title, const std::string& fittedHeader) {
    table(top, 0) = title;
    // Two rows below the title, which leaves one row empty.
    const std::size_t header = top + 2;
    const std::string titles[] = {"t", block.name, "White Noise(t)", fittedHeader, "Standard Error", "Lower Limit",
                                  "Upper Limit"};
    for (std::size_t c = 0; c < 7; ++c) table(header, c) = titles[c];
    const std::vector<double>& x = block.x;
    const std::size_t n = x.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t r = header + 1 + i;
        table(r, 0) = static_cast<double>(i + 1);
        table(r, 1) = x[i];
        table(r, 2) = block.residuals[i];
        // Before firstFitted, column 3 stays blank, because forecast_arma left those fitted
        // entries at 0 without computing them.
        if (i >= firstFitted) table(r, 3) = block.fitted[i];
    }
    for (std::size_t h = 0; h < block.forecast.size(); ++h) {
        const std::size_t r = header + 1 + n + h;
        // Forecast rows restart their numbering at 1 and leave column 1 empty; the white noise
        // shown is 0, as future shocks are 0.
        table(r, 0) = static_cast<double>(h + 1);
        table(r, 2) = 0.0;
        table(r, 3) = block.forecast[h];
        table(r, 4) = block.standardError[h];
        table(r, 5) = block.lowerLimit[h];
        table(r, 6) = block.upperLimit[h];
    }
}

}  // namespace velquor
