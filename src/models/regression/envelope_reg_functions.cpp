// linear_reg_envelope (the linear regression core on the envelope of y) and
// linear_reg_envelope_from_file (one line per series, fitted values and forecasts to a file).
#include <charconv>
#include <string>
#include <vector>

#include "addin/arg_converters.h"
#include "addin/cell_values.h"
#include "addin/frame.h"
#include "core/error.h"
#include "data/delimited_file.h"
#include "data/file_arguments.h"
#include "data/numeric_readers.h"
#include "data/output_file.h"
#include "models/eval/xyw_inputs.h"
#include "models/regression/complete_records.h"
#include "models/regression/envelope_reg.h"
#include "models/regression/linear_reg_report.h"
#include "models/regression/regression_functions.h"
#include "models/regression/ridge_constants.h"

namespace velquor {

namespace {

// numPoints is required. Zero or a negative count throws the same message that is passed to
// arg_to_int_required.
int read_num_points(const CellMatrix& numPoints) {
    const std::string message = "Input numPoints must be a positive integer";
    int q = 0;
    arg_to_int_required(numPoints, q, message);
    if (q < 1) throw velquor::error(message);
    return q;
}

double read_num_stdev(const CellMatrix& numStdev) {
    double s = 0;
    arg_to_double_required(numStdev, s, "Input numStdev must be a number");
    return s;
}

// Fixed notation with `digits` decimals (no decimal point for 0), as printf's %.*f writes it.
class fixed_writer {
public:
    // The 400 extra characters hold the sign, the decimal point and the up to 309 integer digits
    // of the largest double in fixed notation.
    explicit fixed_writer(int digits) : digits_(digits), buffer_(static_cast<std::size_t>(digits) + 400) {}
    std::string_view operator()(double v) {
        const auto r = std::to_chars(buffer_.data(), buffer_.data() + buffer_.size(), v, std::chars_format::fixed,
                                     digits_);
        // The view points into buffer_ and stays valid only until the next call, so each value
        // must be written out before the next one is formatted.
        return {buffer_.data(), static_cast<std::size_t>(r.ptr - buffer_.data())};
    }

private:
    int digits_;
    std::vector<char> buffer_;
};

// The shapes the design needs: a first line, values on it when forecasts continue from its last
// value, and at least its number of values on every series line.
void check_series_table(const std::string& infilename, const std::vector<std::string>& names,
                        const std::vector<std::vector<double>>& rows, int num_forecast) {
    if (rows.empty()) throw velquor::error("Error: input file " + infilename + " has no lines");
    const std::size_t n = rows[0].size();
    for (std::size_t l = 0; l < rows.size(); ++l) {
        // names and rows are parallel, with one entry per file line. A line counts as empty only
        // when it has neither a name nor values.
        if (names[l].empty() && rows[l].empty())
            throw velquor::error("Error: line " + std::to_string(l + 1) + " of input file " + infilename + " is empty");
        // The first line sets n. Values past the n-th on later lines are never read by the fit.
        if (rows[l].size() < n)
            throw velquor::error("Error: line " + std::to_string(l + 1) + " of input file " + infilename +
                " has fewer values than the first (x) line");
    }
    // Forecast positions continue from the last x value, so forecasts need at least one x value.
    if (n == 0 && num_forecast > 0)
        throw velquor::error("Error: the first (x) line of input file " + infilename +
                             " has no values to forecast from");
}

}  // namespace

CellMatrix linear_reg_envelope(const CellMatrix& x, const CellMatrix& y, const CellMatrix& numPoints,
                               const CellMatrix& numStdev, const CellMatrix& weight, const CellMatrix& lambda) {
    xyw_inputs d = read_xyw_inputs(x, y, weight);
    // Zero y records are removed before the envelope is taken, so windows run over the remaining
    // records only.
    drop_zero_y(d);
    const std::vector<double> ridge = read_ridge_constants(
        lambda, d.x_names.size(), "The size of ridge constants lambda must be either 1 or the same size as x");
    const int q = read_num_points(numPoints);
    const double s = read_num_stdev(numStdev);

    // Afterwards d.x and d.w hold one row per envelope value: the row of the last record in that
    // value's window.
    const std::vector<double> envelope = envelope_records(d.y, q, s, d.x, d.w);
    // Example: 2 x variables need at least 3 envelope values, which with q = 5 means at least 7
    // records after zero y are dropped.
    if (envelope.size() <= d.x_names.size())
        throw velquor::error(
            "Cannot perform linear regression when the number of data points is less than or equal to the "
            "number of variables");
    CellMatrix result;
    // The envelope takes the place of y as the response, and the weights come from the window-end
    // records.
    do_linear_reg("linear_reg_envelope", d.x_names, d.x, envelope, d.w, ridge, result);
    return result;
}

CellMatrix linear_reg_envelope_from_file(const std::string& infilename, const CellMatrix& numPoints,
                                         const CellMatrix& numStdev, const CellMatrix& stepSize,
                                         const CellMatrix& numForecast, const std::string& outfilename,
                                         const CellMatrix& delimiter, const CellMatrix& digits) {
    // By identity, not only by text: writing over the input would lose it.
    if (same_file(infilename, outfilename)) throw velquor::error("Input file and output file must be different");
    // Every argument is read and checked before the output is opened at all.
    const char separator = parse_delimiter(delimiter);
    std::vector<std::string> names;
    std::vector<std::vector<double>> rows;
    read_file_numeric_table(infilename, separator, names, rows);
    const int q = read_num_points(numPoints);
    const double s = read_num_stdev(numStdev);
    const std::string step_message = "Input stepSize must be a positive integer";
    int step = 0;
    arg_to_int_required(stepSize, step, step_message);
    if (step < 1) throw velquor::error(step_message);
    const std::string forecast_message = "Input numForecast must be a non-negative integer";
    int num_forecast = 0;
    arg_to_int_required(numForecast, num_forecast, forecast_message);
    if (num_forecast < 0) throw velquor::error(forecast_message);
    const std::string digits_message = "Input digits must be a non-negative integer";
    // The starting value of 2 is the default that the help text names for digits.
    int num_digits = 2;
    arg_to_int(digits, num_digits, digits_message);
    // Beyond 1074 decimals a double has only zeros to show.
    if (num_digits < 0 || num_digits > 1074) throw velquor::error(digits_message);
    check_series_table(infilename, names, rows, num_forecast);

    const std::size_t n = rows[0].size();
    // Positions are the x values followed by numForecast more, spaced by step. Example: x 1, 2, 3
    // with step 2 and numForecast 2 gives 1, 2, 3, 5, 7.
    std::vector<double> positions(rows[0]);
    positions.reserve(n + static_cast<std::size_t>(num_forecast));
    for (int f = 0; f < num_forecast; ++f) positions.push_back(positions.back() + step);

    replacing_output out;
    if (!out.open(outfilename)) throw velquor::error("Error: cannot open file " + outfilename);
    fixed_writer format(num_digits);
    // Writes the name, then the separator and the formatted value for every position. Each output
    // line therefore has as many values as the first.
    auto write_line = [&](const std::string& name, auto value_at) {
        out.write(name);
        for (std::size_t t = 0; t < positions.size(); ++t) {
            out.write(separator);
            out.write(format(value_at(t)));
        }
        out.write('\n');
    };
    // The first output line repeats the x line, extended with the forecast positions.
    write_line(names[0], [&](std::size_t t) { return positions[t]; });
    envelope_series_work work;
    std::vector<double> line;
    for (std::size_t l = 1; l < rows.size(); ++l) {
        // Each series is fitted on the first n x values only. work keeps its buffers from one
        // series to the next.
        envelope_series_line(rows[0], rows[l], n, q, s, work, line);
        write_line(names[l], [&](std::size_t t) { return line[1] * positions[t] + line[0]; });
    }
    // commit is called only once every line has been written.
    out.commit();
    CellMatrix result(1, 1);
    result(0, 0) = "Linear_reg_envelope_from_file is sucessfully reading a file from " + infilename +
                   " and writing the results to a file  " + outfilename;
    return result;
}

// Shared description of both registered functions.
#define VQ_ENVELOPE_HELP " Builds a linear regression model by excluding zero y and smoothing y by numPoints and numStdev "

// Argument names and descriptions follow the parameter order of linear_reg_envelope.
VELQUOR_FUNCTION(linear_reg_envelope, VQ_ENVELOPE_HELP,
                 range("x", " Input data of independent variables with headers in the first row "),
                 range("y", " Input data of dependent variable with header in the first row "),
                 range("numPoints", " Number of data points for moving average and standard deviation "),
                 range("numStdev", " Number of standard deviation to define envelope "),
                 range("weight", " Optional: input data of weight variable with header in the first row. "
                                 "Default: 1 for all weights "),
                 range("lambda", " Optional: a number or vector of ridge constants for ridge regression; if given "
                                 "a vector, the size must match with x. Default: 0 "))

VELQUOR_FUNCTION(linear_reg_envelope_from_file, VQ_ENVELOPE_HELP, text("infilename", " Input data file name "),
                 range("numPoints", " Number of data points for moving average and standard deviation "),
                 range("numStdev", " Number of standard deviation to define envelope "),
                 range("stepSize", " Step size for forecasting "),
                 range("numForecast", " Number of data points for forecasting "),
                 text("outfilename", " Output data file name "),
                 range("delimiter", " Optional: one character delimiter. 't' for a tab and 's' for a space. If a "
                                    "string is input, the first character is used. Default: comma for "
                                    "comma-separated-value (.csv) file "),
                 range("digits", " Optional: number of digits of output numbers. Default: 2 "))

}  // namespace velquor
