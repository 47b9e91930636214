// arima_simulate and sarima_simulate: one path of a given (seasonal) ARIMA process.
#include <algorithm>
#include <climits>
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
#include "timeseries/arima/arima_polynomials.h"
#include "timeseries/arima/simulate_arma.h"

namespace velquor {

namespace {

// Both simulators pass these texts to read_sigma and read_non_negative_int, so sigma and seed
// errors read alike.
const char* const sigma_message = "Input sigma must be a non-negative number";
const char* const seed_message = "Input seed must be a non-negative integer";

// numPoints is required and must be at least 1, so checked_sizes and path_table can rely on n >=
// 1.
int read_num_points(const CellMatrix& numPoints) {
    int n = 0;
    arg_to_int_required(numPoints, n, "Input numPoints must be a positive integer");
    if (n < 1) throw velquor::error("Input numPoints must be a positive integerr");
    return n;
}

// d is optional and starts at 0. A negative order is refused because the lengths below cast d to
// an unsigned 64-bit count.
int read_difference(const CellMatrix& d) {
    int value = 0;
    arg_to_int(d, value, "Input d must be a non-negative integer");
    if (value < 0) throw velquor::error("Input d must be a non-negative integerr");
    return value;
}

// The table (numPoints + 1 rows) and the draws (warm-up + numPoints) are sized in 64 bits and
// refused beyond 32 bits, before any list is built. The sheet's bound on the table is checked
// by the caller once every argument is read.
std::size_t checked_sizes(int numPoints, std::uint64_t arLength, std::uint64_t maLength) {
    // One header row sits above the n path values: numPoints 100 gives 101 rows.
    const std::size_t rows = checked_table_rows(static_cast<std::uint64_t>(numPoints) + 1);
    // The draws are the longer of the two lists plus numPoints: lists of 26 and 13 terms with 100
    // points give 126. saturating_sum keeps a huge total from wrapping round to a small one, so
    // such a total still fails the INT_MAX test.
    const std::uint64_t draws = saturating_sum(std::max(arLength, maLength), static_cast<std::uint64_t>(numPoints));
    if (draws > static_cast<std::uint64_t>(INT_MAX)) throw velquor::error("The number of random draws is too large");
    return rows;
}

// rows must be at least path.size() + 1. Row 0 holds the header, and row k + 1 holds step k + 1 of
// the path, numbered from 1.
CellMatrix path_table(std::size_t rows, const std::string& title, const std::vector<double>& path) {
    CellMatrix table(rows, 2);
    table(0, 0) = "#";
    table(0, 1) = title;
    for (std::size_t k = 0; k < path.size(); ++k) {
        table(k + 1, 0) = static_cast<double>(k + 1);
        table(k + 1, 1) = path[k];
    }
    return table;
}

}  // namespace

// The AR list given to simulate_arma already carries (1-B)^d, so the returned path is the
// integrated series, not its differences.
CellMatrix arima_simulate(const CellMatrix& numPoints, const CellMatrix& mean, const CellMatrix& ar,
                          const CellMatrix& d, const CellMatrix& ma, const CellMatrix& sigma, const CellMatrix& seed) {
    const int n = read_num_points(numPoints);
    double level = 0.1;
    arg_to_double(mean, level, "Input mean must be a number");
    std::vector<double> arList, maList;
    range_to_vector_optional(ar, arList, "Input ar must be numbers");
    range_to_vector_optional(ma, maList, "Input ma must be numbers");
    const int diff = read_difference(d);
    const double sd = read_sigma(sigma, sigma_message);
    const int seedValue = read_non_negative_int(seed, seed_message);

    // The AR length counted is p + d, the length integrate_ar_polynomial returns: 2 AR terms with
    // d = 1 give 3.
    const std::size_t rows =
        checked_sizes(n, saturating_sum(arList.size(), static_cast<std::uint64_t>(diff)), maList.size());
    // Only now, with every argument read, is the two-column table held against the sheet's limits.
    check_result_fits_sheet(rows, 2);
    // The seed has been read as a non-negative int, so it always fits the unsigned 32-bit cast.
    const std::vector<double> path = simulate_arma(static_cast<std::size_t>(n), integrate_ar_polynomial(arList, diff),
                                                   maList, level, sd, static_cast<std::uint32_t>(seedValue));
    // The title shows the orders, not the coefficients: 2 AR terms, d = 1 and 1 MA term give
    // ARIMA(2,1,1).
    return path_table(rows,
                      "ARIMA(" + int_to_string(static_cast<int>(arList.size())) + "," + int_to_string(diff) + "," +
                          int_to_string(static_cast<int>(maList.size())) + ")",
                      path);
}

// This follows the same flow as arima_simulate. The AR side becomes phi(B) Phi(B^s) (1-B)^d
// (1-B^s)^D and the MA side theta(B) Theta(B^s), and then one ARMA path is simulated.
CellMatrix sarima_simulate(const CellMatrix& numPoints, const CellMatrix& mean, const CellMatrix& ar,
                           const CellMatrix& d, const CellMatrix& ma, const CellMatrix& seasonalPeriod,
                           const CellMatrix& seasonalAR, const CellMatrix& seasonalD, const CellMatrix& seasonalMA,
                           const CellMatrix& sigma, const CellMatrix& seed) {
    const int n = read_num_points(numPoints);
    double level = 0.0;
    arg_to_double(mean, level, "Input mean must be a number");
    std::vector<double> arList, maList, sarList, smaList;
    range_to_vector_optional(ar, arList, "Input AR must be numbers");
    range_to_vector_optional(ma, maList, "Input MA must be numbers");
    const int diff = read_difference(d);
    // A period of 0 is accepted; the length sums below then count no seasonal lags.
    const int s = read_non_negative_int(seasonalPeriod, "Input seasonalPeriod must be a non-negative integer");
    range_to_vector_optional(seasonalAR, sarList, "Input seasonalAR must be numbers");
    range_to_vector_optional(seasonalMA, smaList, "Input seasonalMA must be numbers");
    const int sdiff = read_non_negative_int(seasonalD, "Input seasonalD must be a non-negative integer");

    // p + P s + d + D s and q + Q s, the lengths of the full lists.
    const std::uint64_t period = static_cast<std::uint64_t>(s);
    // Example: p = 1, P = 1, s = 12, d = 1, D = 1 give 1 + 12 + 1 + 12 = 26. Every product and sum
    // saturates, so a huge period times a list length cannot wrap past the check in checked_sizes.
    const std::uint64_t arLength =
        saturating_sum(saturating_sum(arList.size(), saturating_product(sarList.size(), period)),
                       saturating_sum(static_cast<std::uint64_t>(diff),
                                      saturating_product(static_cast<std::uint64_t>(sdiff), period)));
    // With q = 1, Q = 1 and s = 12, the MA side has 13 terms.
    const std::uint64_t maLength = saturating_sum(maList.size(), saturating_product(smaList.size(), period));
    // The size check runs before sigma and seed are read, so an oversized model reports its size
    // error even when those arguments are also bad.
    const std::size_t rows = checked_sizes(n, arLength, maLength);
    const double sd = read_sigma(sigma, sigma_message);
    const int seedValue = read_non_negative_int(seed, seed_message);
    check_result_fits_sheet(rows, 2);

    const std::vector<double> fullAr = expand_sarima_ar(arList, diff, s, sarList, sdiff);
    const std::vector<double> fullMa = expand_seasonal_ma(maList, s, smaList);
    const std::vector<double> path =
        simulate_arma(static_cast<std::size_t>(n), fullAr, fullMa, level, sd, static_cast<std::uint32_t>(seedValue));
    // The title gives the orders and the period: (1,1,1) regular, (1,1,1) seasonal and period 12
    // give SARIMA(1,1,1)x(1,1,1)_12.
    return path_table(rows,
                      "SARIMA(" + int_to_string(static_cast<int>(arList.size())) + "," + int_to_string(diff) + "," +
                          int_to_string(static_cast<int>(maList.size())) + ")x(" +
                          int_to_string(static_cast<int>(sarList.size())) + "," + int_to_string(sdiff) + "," +
                          int_to_string(static_cast<int>(smaList.size())) + ")_" + int_to_string(s),
                      path);
}

// This registers the worksheet function with the help texts shown in the sheet. The range entries
// follow the order of the function's parameters.
VELQUOR_FUNCTION(arima_simulate, " Simulates an ARIMA process ",
                 range("numPoints", " The number of points "),
                 range("mean", " Optional: mean of the process. Default: 0 "),
                 range("ar", " Optional: coefficients of autoregressive (AR) terms in one row or one column. Default: empty (no AR terms) "),
                 range("d", " Optional: order of the difference. Default: 0 "),
                 range("ma", " Optional: coefficients of moving averaging (MA) terms in one row or one column. Default: empty (no MA terms) "),
                 range("sigma", " Optional: standard deviation of noise term. Default: 1 "),
                 range("seed", " Optional: non-negative integer seed for generating random numbers. Default: 0 (use timer) "))

VELQUOR_FUNCTION(sarima_simulate, " Simulates a seasonal ARIMA (SARIMA) process ",
                 range("numPoints", " The number of points "),
                 range("mean", " Optional: mean of the process. Default: 0 "),
                 range("ar", " Optional: coefficients of autoregressive (AR) terms in one row or one column. Default: empty (no AR terms) "),
                 range("d", " Optional: order of the difference. Default: 0 "),
                 range("ma", " Optional: coefficients of moving averaging (MA) terms in one row or one column. Default: empty (no MA terms) "),
                 range("seasonalPeriod", " Optional: seasonal period. Default: 0 "),
                 range("seasonalAR", " Optional: coefficients of seasonal autoregressive (AR) terms in one row or one column. Default: empty (no seasonal AR terms) "),
                 range("seasonalD", " Optional: order of the difference. Default: 0 "),
                 range("seasonalMA", " Optional: coefficients of seasonal moving averaging (MA) terms in one row or one column. Default: empty (no seasonal MA terms) "),
                 range("sigma", " Optional: standard deviation of noise term. Default: 1 "),
                 range("seed", " Optional: non-negative integer seed for generating random numbers. Default: 0 (use timer) "))

}  // namespace velquor
