// Holt_Winters (estimate, then smooth) and Holt_Winters_forecast (smooth with given constants).
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "addin/arg_converters.h"
#include "addin/cell_values.h"
#include "addin/frame.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "core/sheet_limits.h"
#include "timeseries/simplex/holt_winters.h"
#include "timeseries/simplex/holt_winters_series.h"
#include "timeseries/simplex/simplex_functions.h"

namespace velquor {

namespace {

// numForecast: the default when left out, "...integer" for a bad cell, "...integerr" below 0.
int read_num_forecast(const CellMatrix& numForecast, int default_value) {
    // H keeps default_value when arg_to_int leaves it unchanged, so each caller picks its own
    // default: 10 for Holt_Winters and 0 for Holt_Winters_forecast.
    int H = default_value;
    arg_to_int(numForecast, H, "Input numForecast must be a non-negative integer");
    if (H < 0) throw velquor::error("Input numForecast must be a non-negative integerr");
    return H;
}

}  // namespace

// Reads and checks every argument, makes sure start values can be estimated and the report fits
// the sheet, then estimates and smooths through fit_holt_winters and builds the report.
CellMatrix Holt_Winters(const CellMatrix& x, const CellMatrix& type, const CellMatrix& frequency,
                        const CellMatrix& numForecast, const CellMatrix& excludeList, const CellMatrix& force) {
    const char* const force_message = "Input force must be 0 or 1";
    int forceValue = 0;
    // force is read before the series, so a bad force value is reported ahead of any fault in x.
    // Only 0 and 1 are accepted.
    arg_to_int(force, forceValue, force_message);
    if (forceValue != 0 && forceValue != 1) throw velquor::error(force_message);
    const holt_winters_series s = read_holt_winters_series(x, excludeList);

    const char* const type_message = "Input type must be 1, 2, or 3";
    // type and frequency both default to 1 when their cells are left out.
    int fitted_type = 1;
    arg_to_int(type, fitted_type, type_message);
    if (fitted_type < 1 || fitted_type > 3) throw velquor::error(type_message);
    const char* const frequency_message = "Input frequency must be a positive integer";
    int p = 1;
    arg_to_int(frequency, p, frequency_message);
    if (p < 1) throw velquor::error(frequency_message);
    // Type 3 needs a period of at least 2 here, which is stricter than the smoothing's own test of
    // at least 1.
    if (fitted_type == 3 && p < 2)
        throw velquor::error("Input frequency must be larger than 1 for Holt-Winters model with trend and seasonality");
    // Gaps count toward the length: with p = 4, five values pass and four are refused.
    if (fitted_type == 3 && s.values.size() <= static_cast<std::size_t>(p))
        throw velquor::error(
            "Input x must have more than a complete season for Holt-Winters model with trend and seasonality");
    const int H = read_num_forecast(numForecast, 10);
    const std::size_t rows = holt_winters_report_rows(s, H);
    // A series whose start values cannot be made is refused at the search's first step, before
    // a report too large for the sheet: that of the type asked for (under force a simpler type
    // may be fitted in the end).
    check_holt_winters_start_values(fitted_type, s.values, s.mask, p, false, false);
    // The report is sized for the type asked for, fitted_type + 3 columns (6 for type 3), even if
    // force later fits a simpler type.
    check_result_fits_sheet(rows, static_cast<std::uint64_t>(fitted_type) + 3);

    const holt_winters_run run =
        fit_holt_winters(s.values, s.mask, fitted_type, p, forceValue == 1, static_cast<std::size_t>(H));
    // run.type, not fitted_type, is what the report receives, so a forced fall-back shows the type
    // actually fitted.
    return holt_winters_report("Estimated parameters of Holt_Winters model", x, s, run, rows,
                               static_cast<std::size_t>(H));
}

// Smooths x with given constants and optional start values, after the same order of refusals as
// Holt_Winters, then reports the paths and H forecasts.
CellMatrix Holt_Winters_forecast(const CellMatrix& x, const CellMatrix& params, const CellMatrix& initialTrend,
                                 const CellMatrix& initialSeasonalIndices, const CellMatrix& numForecast,
                                 const CellMatrix& excludeList) {
    const holt_winters_series s = read_holt_winters_series(x, excludeList);
    // params is the one required argument besides x; the others have defaults.
    if (is_empty_argument(params)) throw velquor::error("Input params is missing");
    std::vector<double> constants;
    range_to_vector(params, constants, "Input params must be numbers");
    if (constants.empty() || constants.size() > 3) throw velquor::error("Number of input params must be 1, 2, or 3");
    std::vector<double> trend0, indices;
    range_to_vector_optional(initialTrend, trend0, "Input initialTrend must be a number");
    range_to_vector_optional(initialSeasonalIndices, indices, "Input initialSeasonalIndices must be numbers");
    const int H = read_num_forecast(numForecast, 0);
    // The count of constants decides the type: one gives type 1, two give type 2, three give type
    // 3.
    const int type = static_cast<int>(constants.size());
    // The count of seasonal indices is the period, so type 3 needs at least two. Three indices
    // mean p = 3.
    if (type == 3 && indices.size() < 2)
        throw velquor::error(
            "Number of input seasonalIndices must be larger than 1 for Holt_Winters model with trend and "
            "seasonality");
    // Guards the conversion of the count to int for period below.
    if (indices.size() > static_cast<std::size_t>(INT_MAX))
        throw velquor::error("Number of input seasonalIndices must not be larger than the number of data points");
    const std::size_t rows = holt_winters_report_rows(s, H);

    // The constants follow a 0.0 placeholder to make params 1-based. mse stays 0.0 until the
    // smoothing returns it.
    holt_winters_run run{type, {0.0}, 0.0, {}, {}, {}, {}};
    run.params.insert(run.params.end(), constants.begin(), constants.end());
    // The smoothing's own refusals come before that of a report too large for the sheet.
    const int period = static_cast<int>(indices.size());
    check_holt_winters_inputs(type, s.values.size(), run.params, trend0, period, indices, static_cast<std::size_t>(H));
    // The flags say which start values were given. Only missing ones are estimated, and the period
    // for type 3 is the count of indices supplied.
    check_holt_winters_start_values(type, s.values, s.mask, period, !trend0.empty(), !indices.empty());
    check_result_fits_sheet(rows, static_cast<std::uint64_t>(type) + 3);
    run.mse = holt_winters_smooth(type, s.values, s.mask, run.params, trend0, period, indices,
                                  static_cast<std::size_t>(H), run.level, run.trend, run.seasonal, run.fitted);
    return holt_winters_report("Parameters of Holt_Winters model", x, s, run, rows, static_cast<std::size_t>(H));
}

// Registers both functions with their help text. The defaults named for type, frequency,
// numForecast and force match those set in the code above.
VELQUOR_FUNCTION(Holt_Winters, " Performs Holt-Winters exponential smoothing ",
                 range("x", " Input data of univariate time series with header in the first row "),
                 range("type", " Optional: type of Holt-Winters exponential smoothing (1, 2, or 3). 1 for local smoothing, 2 for time series with trend, and 3 for time series with trend and seasonality. Default: 1 "),
                 range("frequency", " Optional: number of data points per period with seasonality. Default: 1 "),
                 range("numForecast", " Optional: number of future data points to predict. Default: 10 "),
                 range("excludeList", " Optional: a list of numbers that are excluded and treated as missing in Holt_Winters model. Default: empty "),
                 range("force", " Optional: an indicator of whether to force model fitting (1) or not (0). If force is 1 and it cannot find a stable solution in model type 3, it fits a simpler model type 2, and so on. Default: 0 "))

VELQUOR_FUNCTION(Holt_Winters_forecast, " Performs forecast given a Holt-Winters exponential smoothing ",
                 range("x", " Input data of univariate time series with header in the first row "),
                 range("params", " Model parameters in one row or one column. It can be either 1 number (alpha), 2 numbers (alpha and beta), or 3 numbers (alpha, beta, and gamma) "),
                 range("initialTrend", " Optional: initial trend for model type 2 or 3. Default: 0 "),
                 range("initialSeasonalIndices", " Optional: initial seasonal indices in one row or one column for model type 3. Default: empty for no seasonal indices "),
                 range("numForecast", " Optional: number of future data points to predict. Default: 0 "),
                 range("excludeList", " Optional: a list of numbers that are excluded and treated as missing in Holt_Winters model. Default: empty "))

}  // namespace velquor
