// garch: GARCH(1,1) fitted to one column of returns.
#include <string>
#include <vector>

#include "addin/arg_converters.h"
#include "addin/frame.h"
#include "core/error.h"
#include "timeseries/arima/arima_arguments.h"
#include "timeseries/simplex/garch.h"
#include "timeseries/simplex/results_table.h"
#include "timeseries/simplex/simplex_functions.h"

namespace velquor {

namespace {

// Messages handed to read_series for the returns range: no data, more than one column, or a header
// that is not a string.
const series_messages returns_messages = {"there is no input data for returns",
                                          "Input data for returns must be in one column",
                                          "Header for variable name of returns must be a string"};

// value starts at default_value, so if arg_to_double leaves it unchanged, the default is what gets
// checked and returned.
double read_start_value(const CellMatrix& cell, double default_value, const char* message) {
    double value = default_value;
    arg_to_double(cell, value, message);
    // Written as !(value >= 0) so that a NaN is refused as well as a negative, because every
    // comparison with NaN is false. Zero passes.
    if (!(value >= 0)) throw velquor::error(message);
    return value;
}

}  // namespace

CellMatrix garch(const CellMatrix& returns, const CellMatrix& initialOmega, const CellMatrix& initialAlpha,
                 const CellMatrix& initialBeta) {
    std::string name;
    std::vector<double> r;
    read_series(returns, name, r, returns_messages);
    const double omega0 = read_start_value(initialOmega, 0.00001, "Input omega must be a non-negative number");
    const double alpha0 = read_start_value(initialAlpha, 0.1, "Input alpha must be a non-negative number");
    const double beta0 = read_start_value(initialBeta, 0.85, "Input beta must be a non-negative number");
    // A sum of exactly 1 is allowed. With the defaults, 0.1 + 0.85 = 0.95 passes; alpha 0.2 with
    // the default beta gives 1.05 and is refused.
    if (beta0 + alpha0 > 1) throw velquor::error("alpha + beta must be less than or equal to 1");

    // The table reads fit as [negated log-likelihood, omega, alpha, beta], which is why fit[0] is
    // negated below.
    const std::vector<double> fit = fit_garch(r, omega0, alpha0, beta0);
    return titled_results_table(
        "Parameters of GARCH(1, 1) model from MLE",
        {{"GARCH Log-likelihood", -fit[0]}, {"Omega", fit[1]}, {"Alpha", fit[2]}, {"Beta", fit[3]}});
}

// Registers garch with help text for its four ranges; the defaults named there match those passed
// to read_start_value.
VELQUOR_FUNCTION(garch, " Estimates the parameters of GARCH(1, 1) (generalized autoregressive conditional heteroscedasticity) model ",
                 range("returns", " Input data of returns with header in the first row "),
                 range("initialOmega", " Optional: initial omega value. Default: 0.00001 "),
                 range("initialAlpha", " Optional: initial alpha value. Default: 0.1 "),
                 range("initialBeta", " Optional: initial beta value. Default: 0.85 "))

}  // namespace velquor
