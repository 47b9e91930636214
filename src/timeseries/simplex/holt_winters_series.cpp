/*
 * Turns the worksheet argument x into the series the Holt-Winters engine fits, then lays the
 * engine's results out as the report table. read_holt_winters_series checks the shape and header
 * of x, masks out excluded numbers and trims the leading missing rows. It records rows and first
 * so that holt_winters_report can map engine index k back to data row first + k + 1.
 * holt_winters_report_rows sizes the table first, because holt_winters_report takes rows as given
 * and only fills it.
 */
#include "timeseries/simplex/holt_winters_series.h"

#include <cstdint>

#include "addin/cell_values.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "timeseries/arima/arima_arguments.h"

namespace velquor {

holt_winters_series read_holt_winters_series(const CellMatrix& x, const CellMatrix& excludeList) {
    const series_messages& messages = forecast_series_messages;
    if (x.RowsInStructure() < 2) throw velquor::error(messages.noData);
    if (x.ColumnsInStructure() > 1) throw velquor::error(messages.notOneColumn);
    if (!x(0, 0).IsText()) throw velquor::error(messages.headerNotText);
    holt_winters_series s;
    std::vector<double> values;
    std::vector<bool> mask;
    column_to_named_vector_masked(x, s.name, values, mask);
    std::vector<double> excluded;
    range_to_vector_optional(excludeList, excluded, "Input excludeList must be numbers");

    std::size_t valid = 0;
    for (std::size_t t = 0; t < values.size(); ++t) {
        if (!mask[t]) continue;
        // A value is dropped on its first near match, judged by is_zero of the difference, so
        // duplicates in excludeList change nothing.
        for (double number : excluded)
            if (is_zero(values[t] - number)) {
                mask[t] = false;
                break;
            }
        if (mask[t]) ++valid;
    }
    // The count is taken after the exclusions, so a column whose only numbers are excluded fails
    // here too.
    if (valid < 2) throw velquor::error("The number of valid input x must be more than 1");

    // Since at least two mask entries are true, the scan for first below stops inside the vector.
    s.rows = values.size();
    while (!mask[s.first]) ++s.first;
    // values and mask are trimmed together, so index k in both means data row first + k.
    s.values.assign(values.begin() + static_cast<std::ptrdiff_t>(s.first), values.end());
    s.mask.assign(mask.begin() + static_cast<std::ptrdiff_t>(s.first), mask.end());
    return s;
}

std::size_t holt_winters_report_rows(const holt_winters_series& series, int H) {
    // For example, 100 data rows and H = 12 give 117 rows: five heading rows, 100 data rows and 12
    // forecasts. Adding in 64 bits keeps the sum from wrapping before checked_table_rows judges
    // it.
    return checked_table_rows(static_cast<std::uint64_t>(series.rows) + static_cast<std::uint64_t>(H) + 5);
}

CellMatrix holt_winters_report(const char* title, const CellMatrix& x, const holt_winters_series& series,
                               const holt_winters_run& run, std::size_t rows, std::size_t H) {
    static const char* const constant_labels[] = {"Alpha", "Beta", "Gamma"};
    static const char* const column_labels[] = {"Forecast", "Level", "Trend", "Seasonality"};
    const std::size_t type = static_cast<std::size_t>(run.type);
    // run.type is both the number of smoothing constants shown and the number of component columns
    // after Forecast. Type 3 gives 6 columns: #, the name, Forecast, Level, Trend and Seasonality.
    CellMatrix table(rows, type + 3);
    table(0, 0) = title;
    for (std::size_t j = 0; j < type; ++j) {
        table(1, j) = constant_labels[j];
        // params is read from index 1 because the parameters are 1-based.
        table(2, j) = run.params[j + 1];
    }
    table(3, 0) = "MSE";
    table(3, 1) = run.mse;
    table(4, 0) = "#";
    table(4, 1) = series.name;
    for (std::size_t j = 0; j < type + 1; ++j) table(4, j + 2) = column_labels[j];

    const std::vector<double>* paths[] = {&run.fitted, &run.level, &run.trend, &run.seasonal};
    for (std::size_t i = 1; i <= series.rows; ++i) {
        table(4 + i, 0) = static_cast<double>(i);
        table(4 + i, 1) = x(i, 0);
        // Rows before the first valid value keep only their number and the copied input cell.
        if (i - 1 < series.first) continue;
        const std::size_t k = i - 1 - series.first;
        for (std::size_t j = 0; j < type + 1; ++j) table(4 + i, j + 2) = (*paths[j])[k];
    }
    const std::size_t N = series.values.size();
    for (std::size_t h = 1; h <= H; ++h) {
        table(4 + series.rows + h, 0) = static_cast<double>(series.rows + h);
        // The forecasts are the entries of run.fitted after the N fitted values; for example, N =
        // 20 and h = 1 read fitted[20].
        table(4 + series.rows + h, 2) = run.fitted[N + h - 1];
    }
    return table;
}

}  // namespace velquor
