// arma_to_ma, arma_to_ar, acf_of_arma and ddacf_of_arma: the weights and autocovariances of an
// ARMA process given by its coefficients.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "addin/arg_converters.h"
#include "addin/cell_values.h"
#include "addin/frame.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "core/sheet_limits.h"
#include "timeseries/arima/arima_arguments.h"
#include "timeseries/arima/arima_functions.h"
#include "timeseries/arima/arma_state_covariance.h"
#include "timeseries/arima/arma_weights.h"

namespace velquor {

namespace {

// 0 passes although the text asks for a positive number.
const char* const sigma_message = "Input sigma must be a positive number";

// Both lists are optional; an empty list means no terms of that kind.
void read_coefficients(const CellMatrix& ar, const CellMatrix& ma, std::vector<double>& arList,
                       std::vector<double>& maList) {
    range_to_vector_optional(ar, arList, "Input ar must be numbers");
    range_to_vector_optional(ma, maList, "Input ma must be numbers");
}

// lags keeps 10 unless arg_to_int overwrites it. Zero or a negative count throws with the same
// text.
int read_max_lag(const CellMatrix& maxLag) {
    const char* const message = "Input maxLag must be a positive integer";
    int lags = 10;
    arg_to_int(maxLag, lags, message);
    if (lags < 1) throw velquor::error(message);
    return lags;
}

// "Lag" and the title above one row per lag: first, first + 1, ... beside the values.
CellMatrix lag_table(const std::string& title, const std::vector<double>& values, int first) {
    CellMatrix table(values.size() + 1, 2);
    table(0, 0) = "Lag";
    table(0, 1) = title;
    for (std::size_t r = 0; r < values.size(); ++r) {
        table(r + 1, 0) = static_cast<double>(r) + first;
        table(r + 1, 1) = values[r];
    }
    return table;
}

// The weights table of arma_to_ma and arma_to_ar.
template <typename Weights>
CellMatrix weights_table(const CellMatrix& ar, const CellMatrix& ma, const CellMatrix& maxLag, const char* prefix,
                         Weights weights) {
    // Weights is arma_to_ma_weights or arma_to_ar_weights; each takes (ar, ma, maxLag) and returns
    // the values for lags 1 .. maxLag.
    std::vector<double> arList, maList;
    read_coefficients(ar, ma, arList, maList);
    const int lags = read_max_lag(maxLag);
    // The header plus maxLag rows are checked against the sheet before any weight is computed.
    check_result_fits_sheet(checked_table_rows(static_cast<std::uint64_t>(lags) + 1), 2);
    // The title names the order of the pure process: maxLag 10 gives MA(10) or AR(10).
    return lag_table(prefix + int_to_string(lags) + ")", weights(arList, maList, lags), 1);
}

}  // namespace

CellMatrix arma_to_ma(const CellMatrix& ar, const CellMatrix& ma, const CellMatrix& maxLag) {
    return weights_table(ar, ma, maxLag, "MA(", arma_to_ma_weights);
}

CellMatrix arma_to_ar(const CellMatrix& ar, const CellMatrix& ma, const CellMatrix& maxLag) {
    return weights_table(ar, ma, maxLag, "AR(", arma_to_ar_weights);
}

// The values are shown as arma_acf returns them, gamma(0) .. gamma(max(p, maxLag)) in units of
// sigma^2, with no division by gamma(0).
CellMatrix acf_of_arma(const CellMatrix& ar, const CellMatrix& ma, const CellMatrix& sigma, const CellMatrix& maxLag) {
    std::vector<double> arList, maList;
    read_coefficients(ar, ma, arList, maList);
    const double sd = read_sigma(sigma, sigma_message);
    const int lags = read_max_lag(maxLag);
    // Lags 0 .. max(p, maxLag) below the header.
    check_result_fits_sheet(
        checked_table_rows(std::max<std::uint64_t>(arList.size(), static_cast<std::uint64_t>(lags)) + 2), 2);
    // Example: p = 3 and maxLag 2 still list lags 0 .. 3, which is five rows with the header,
    // because arma_acf always returns the p + 1 solved values.
    return lag_table("ACF", arma_acf(arList, maList, sd, lags), 0);
}

// This copies the m x m state covariance, m = max(p, q + 1), cell by cell with no header; P(0, 0)
// is the variance of X. No sheet-size check is made here; m above 107 is refused inside the
// solver.
CellMatrix ddacf_of_arma(const CellMatrix& ar, const CellMatrix& ma, const CellMatrix& sigma) {
    std::vector<double> arList, maList;
    read_coefficients(ar, ma, arList, maList);
    // sigma is read before the solve, so a bad sigma is reported before any system is built.
    const matrix_c P = solve_arma_autocovariances(arList, maList, read_sigma(sigma, sigma_message));
    CellMatrix table(P.nrow(), P.ncol());
    for (std::size_t i = 0; i < P.nrow(); ++i)
        for (std::size_t j = 0; j < P.ncol(); ++j) table(i, j) = P(i, j);
    return table;
}

VELQUOR_FUNCTION(arma_to_ma, " Converts an ARMA process to a pure MA process ",
                 range("ar", " Optional: coefficients of autoregressive (AR) terms in one row or one column. Default: empty (no AR terms) "),
                 range("ma", " Optional: coefficients of moving averaging (MA) terms in one row or one column. Default: empty (no MA terms) "),
                 range("maxLag", " Optional: maximum lag for MA process. Default: 10 "))

VELQUOR_FUNCTION(arma_to_ar, " Converts an ARMA process to a pure AR process ",
                 range("ar", " Optional: coefficients of autoregressive terms in one row or one column. Default: empty (no autoregressive terms) "),
                 range("ma", " Optional: coefficients of moving averaging terms in one row or one column. Default: empty (no moving averaging terms) "),
                 range("maxLag", " Optional: maximum lag for AR process. Default: 10 "))

VELQUOR_FUNCTION(acf_of_arma, " Calculates the autocorrelation functions (ACF) of an ARMA process ",
                 range("ar", " Optional: coefficients of autoregressive terms in one row or one column. Default: empty (no autoregressive terms) "),
                 range("ma", " Optional: coefficients of moving averaging terms in one row or one column. Default: empty (no moving averaging terms) "),
                 range("sigma", " Optional: the standard deviation of the white noise. Default: 1 "),
                 range("maxLag", " Optional: maximum lag for ACF. Default: 10 "))

VELQUOR_FUNCTION(ddacf_of_arma, " Calculates ACF of an ARMA process ",
                 range("ar", " Optional: coefficients of autoregressive terms in one row or one column. Default: empty (no autoregressive terms) "),
                 range("ma", " Optional: coefficients of moving averaging terms in one row or one column. Default: empty (no moving averaging terms) "),
                 range("sigma", " Optional: the standard deviation of the white noise. Default: 1 "))

}  // namespace velquor
