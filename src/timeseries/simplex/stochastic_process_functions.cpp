// stochastic_process (fit a path) and stochastic_process_simulate (draw a path).
#include <cstdint>
#include <string>
#include <vector>

#include "addin/arg_converters.h"
#include "addin/frame.h"
#include "core/error.h"
#include "core/sheet_limits.h"
#include "timeseries/arima/arima_arguments.h"
#include "timeseries/simplex/results_table.h"
#include "timeseries/simplex/simplex_functions.h"
#include "timeseries/simplex/stochastic_processes.h"

namespace velquor {

namespace {

// These are the messages read_series gives when x is empty, wider than one column, or has a header
// that is not text.
const series_messages path_messages = {"there is no input data for returns",
                                       "Input data for returns must be in one column",
                                       "Header for variable name must be a string"};

// The process argument as its code; any cell that is not a known name gives the message.
std::string read_process(const CellMatrix& process, const char* message) {
    std::string name;
    arg_to_string_required(process, name, message);
    // Any name process_code does not know comes back as empty text, which is rejected on the next
    // line.
    std::string code = process_code(name);
    if (code.empty()) throw velquor::error(message);
    return code;
}

double read_number(const CellMatrix& cell, double default_value, const char* message) {
    double value = default_value;
    // value starts at the default, so the default is what returns unless arg_to_double writes
    // value.
    arg_to_double(cell, value, message);
    return value;
}

}  // namespace

CellMatrix stochastic_process(const CellMatrix& x, const CellMatrix& process) {
    std::string name;
    std::vector<double> path;
    read_series(x, name, path, path_messages);
    // The message names only the long names, though process_code also accepts N, LN and SLN.
    const std::string code = read_process(process, "Valid process is NORMAL, LOGNORMAL, or SHIFTEDLOGNORMAL");

    double mu, sigma, m2ll, shift;
    // Any code other than N or LN that reaches the shifted fit below is SLN, since read_process
    // rejects every other code.
    if (code == "N") {
        fit_normal_process(path, mu, sigma, m2ll);
        return titled_results_table("Parameters of a Normal Process",
                                    {{"-2Log-likelihood", m2ll}, {"Mu", mu}, {"Sigma", sigma}});
    }
    if (code == "LN") {
        fit_lognormal_process(path, mu, sigma, m2ll);
        return titled_results_table("Parameters of a Lognormal Process",
                                    {{"-2Log-likelihood", m2ll}, {"Mu", mu}, {"Sigma", sigma}});
    }
    // The shifted fit searches the shift with Nelder-Mead and throws when that search does not
    // converge.
    fit_shifted_lognormal_process(path, mu, sigma, shift, m2ll);
    return titled_results_table("Parameters of a Shifted Lognormal Process",
                                {{"-2Log-likelihood", m2ll}, {"Mu", mu}, {"Sigma", sigma}, {"Shift", shift}});
}

CellMatrix stochastic_process_simulate(const CellMatrix& process, const CellMatrix& numPoints,
                                       const CellMatrix& initialValue, const CellMatrix& mu, const CellMatrix& sigma,
                                       const CellMatrix& shift, const CellMatrix& seed) {
    const std::string code =
        read_process(process, "Valid process is N (NORMAL), LN (LOGNORMAL), or SLN (SHIFTEDLOGNORMAL)");
    int points = 0;
    arg_to_int_required(numPoints, points, "Input numPoints must be a positive integer");
    // The value is checked again because a required integer may still be zero or negative.
    if (points < 1) throw velquor::error("Input numPoints must be a positive integerr");
    double start = 0.0;
    arg_to_double_required(initialValue, start, "Input initialValue must be a number");
    const double drift = read_number(mu, 0.0, "Input mu must be a number");
    const char* const sigma_message = "Input sigma must be a non-negative number";
    const double volatility = read_number(sigma, 1.0, sigma_message);
    // The test is written as a negated >= so that a NaN sigma is rejected along with negative
    // ones.
    if (!(volatility >= 0)) throw velquor::error(sigma_message);
    const double offset = read_number(shift, 0.0, "Input shift must be a number");
    // The SLN recursion grows start + offset multiplicatively, so that sum must be positive; start
    // 2 with shift -3 gives -1 and is refused.
    if (code == "SLN" && !(start + offset > 0))
        throw velquor::error("The initial value after shifting must be positive for SLN");
    // The seed is cast to uint32 below, and a seed of 0 makes draw_normals use the clock.
    const int seedValue = read_non_negative_int(seed, "Input seed must be a non-negative integer");
    // The table has one header row plus one row per point, so 250 points give 251 rows. The sum is
    // formed in 64 bits so that points + 1 cannot overflow an int.
    const std::size_t rows = checked_table_rows(static_cast<std::uint64_t>(points) + 1);
    check_result_fits_sheet(rows, 2);

    const std::vector<double> path = simulate_stochastic_process(
        code, static_cast<std::size_t>(points), start, drift, volatility, offset, static_cast<std::uint32_t>(seedValue));
    CellMatrix table(rows, 2);
    table(0, 0) = "#";
    // The header shows the code, not the name as typed, so NORMAL appears as N.
    table(0, 1) = code;
    for (std::size_t i = 0; i < path.size(); ++i) {
        table(i + 1, 0) = static_cast<double>(i + 1);
        table(i + 1, 1) = path[i];
    }
    return table;
}

// Registers both worksheet functions with their help texts, listing the arguments in the order of
// the C++ signatures.
VELQUOR_FUNCTION(stochastic_process, " Estimates the parameters of a stochastic process: normal, lognormal, or shifted lognormal ",
                 range("x", " Input data of values from a process with header "),
                 range("process", " The process to be estimated, N (NORMAL), LN (LOGNORMAL), or SLN (SHIFTEDLOGNORMAL) "))

VELQUOR_FUNCTION(stochastic_process_simulate, " Simulates a stochastic process: normal, lognormal, or shifted lognormal ",
                 range("process", " The name of a process, N (NORMAL), LN (LOGNORMAL), or SLN (SHIFTEDLOGNORMAL) "),
                 range("numPoints", " The number of points "),
                 range("initialValue", " The initial value of a process "),
                 range("mu", " Optional: drift of a process. Default: 0 "),
                 range("sigma", " Optional: volatility of a process. Default: 1 "),
                 range("shift", " Optional: shift for a shifted lognormal process. Default: 0 "),
                 range("seed", " Optional: non-negative integer seed for generating random numbers. Default: 0 (use timer) "))

}  // namespace velquor
