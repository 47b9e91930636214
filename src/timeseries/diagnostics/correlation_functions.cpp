// ts_acf, ts_pacf and ts_ccf: tables of sample correlations by lag.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "addin/frame.h"
#include "addin/report_table.h"
#include "core/error.h"
#include "core/sheet_limits.h"
#include "timeseries/diagnostics/diagnostics_functions.h"
#include "timeseries/diagnostics/sample_correlations.h"
#include "timeseries/diagnostics/series_arguments.h"

namespace velquor {

namespace {

// Default 10; below 0 refused; above n - 1 lowered without a message.
int read_max_lag(const CellMatrix& maxLag, std::size_t n) {
    // An empty maxLag gives 10; a value below 0 throws.
    int lags = read_int_at_least(maxLag, 10, 0, "Input maxLag must be a positive integer");
    // For example, n = 5 and maxLag = 10 give 4.
    if (static_cast<std::size_t>(lags) > n - 1) lags = static_cast<int>(n - 1);
    return lags;
}

// Rows from first_row on: the lag first_lag + i beside values[first_value + i], to the table's end.
void write_lags(CellMatrix& table, std::size_t first_row, long long first_lag, const std::vector<double>& values,
                std::size_t first_value) {
    // The loop is bounded by the table's rows, not by values, so the caller must size the table to
    // match the entries available from first_value.
    for (std::size_t row = first_row, i = 0; row < table.RowsInStructure(); ++row, ++i) {
        // first_lag is signed so that ts_ccf can print its negative lags.
        table(row, 0) = static_cast<double>(first_lag + static_cast<long long>(i));
        table(row, 1) = values[first_value + i];
    }
}

}  // namespace

// The table of ts_acf (isAcf) or ts_pacf. maxLag is within 0 ... n - 1.
void acf_pacf_table(const std::vector<double>& x, int maxLag, bool isAcf, CellMatrix& result) {
    // maxLag is already within 0 ... n - 1, so the cast keeps its value.
    const auto lags = static_cast<uint32_t>(maxLag);
    // Lags 0 .. maxLag (ACF) or 1 .. maxLag (PACF) below the header.
    check_result_fits_sheet(static_cast<std::uint64_t>(lags) + (isAcf ? 2 : 1), 2);
    // The size check above comes first, so an oversized table throws before any correlation is
    // computed.
    const std::vector<double> r = sample_acf(x, maxLag);
    if (isAcf) {
        // For maxLag = 3 this is 5 rows: the header, then lags 0 to 3.
        reset_output_table(result, lags + 2, 2);
        result(0, 0) = "Lag";
        result(0, 1) = "ACF";
        write_lags(result, 1, 0, r, 0);
    } else {
        reset_output_table(result, lags + 1, 2);
        result(0, 0) = "Lag";
        result(0, 1) = "PACF";
        // Reads entries 1 ... maxLag of the PACF list and prints lag k beside entry k.
        write_lags(result, 1, 1, pacf_from_acf(r), 1);
    }
}

namespace {

// Reads the series, clips maxLag to its length, then builds the table.
CellMatrix acf_or_pacf(const CellMatrix& x, const CellMatrix& maxLag, bool isAcf) {
    std::string name;
    std::vector<double> values;
    read_named_series(x, x_series_messages, name, values);
    const int lags = read_max_lag(maxLag, values.size());
    CellMatrix result;
    acf_pacf_table(values, lags, isAcf, result);
    return result;
}

const series_messages ccf_x_messages = {"There is no input data for x", "Input data for x must be in one column",
                                        "Header for variable name x must be a string"};
const series_messages ccf_y_messages = {"There is no input data for y", "Input data for y must be in one column",
                                        "Header for variable name y must be a string"};

}  // namespace

CellMatrix ts_acf(const CellMatrix& x, const CellMatrix& maxLag) { return acf_or_pacf(x, maxLag, true); }

CellMatrix ts_pacf(const CellMatrix& x, const CellMatrix& maxLag) { return acf_or_pacf(x, maxLag, false); }

CellMatrix ts_ccf(const CellMatrix& x, const CellMatrix& y, const CellMatrix& maxLag) {
    std::string x_name, y_name;
    std::vector<double> x_values, y_values;
    read_named_series(x, ccf_x_messages, x_name, x_values);
    read_named_series(y, ccf_y_messages, y_name, y_values);
    // Lengths are compared before maxLag is read, so a mismatch is reported first.
    if (x_values.size() != y_values.size()) throw velquor::error("Input data of x and y must have the same length");
    const int lags = read_max_lag(maxLag, x_values.size());
    // Lags -maxLag .. maxLag below the header.
    const std::uint64_t rows = 2 * static_cast<std::uint64_t>(lags) + 2;
    check_result_fits_sheet(rows, 2);
    CellMatrix result(static_cast<std::size_t>(rows), 2);
    result(0, 0) = "Lag";
    result(0, 1) = "CCF";
    // Entry i of the list is printed as lag i - maxLag; for maxLag = 2, rows 1 to 5 carry lags -2
    // to 2.
    write_lags(result, 1, -static_cast<long long>(lags), cross_correlations(x_values, y_values, -lags, lags), 0);
    return result;
}

VELQUOR_FUNCTION(ts_acf, " Calculates the autocorrelation functions (ACF) ",
                 range("x", " Input data of univariate time series with header in the first row "),
                 range("maxLag", " Optional: maximum lag for ACF. Default: 10 "))

VELQUOR_FUNCTION(ts_pacf, " Calculates the partial autocorrelation functions (PACF) given a data table ",
                 range("x", " Input data of univariate time series with header in the first row "),
                 range("maxLag", " Optional: maximum lag for PACF. Default: 10 "))

VELQUOR_FUNCTION(ts_ccf, " Calculates the cross correlation functions (CCF) given two data tables ",
                 range("x", " Input data of univariate time series with header in the first row "),
                 range("y", " Input data of univariate time series with header in the first row "),
                 range("maxLag", " Optional: maximum lag for CCF. Default: 10 "))

}  // namespace velquor
