// lowess: locally weighted scatterplot smoothing at the data's own x or at given points.
#include <string>
#include <vector>

#include "addin/arg_converters.h"
#include "addin/frame.h"
#include "core/error.h"
#include "timeseries/diagnostics/series_arguments.h"
#include "timeseries/smoothers/lowess.h"
#include "timeseries/smoothers/smoother_functions.h"
#include "timeseries/smoothers/two_column_table.h"

namespace velquor {

// Reads x, y and the optional smoothing points, degree and fraction, sizes the window from the
// number of data points, and returns each smoothing point beside its smoothed y.
CellMatrix lowess(const CellMatrix& x, const CellMatrix& y, const CellMatrix& xForSmoothing,
                  const CellMatrix& fraction, const CellMatrix& degree) {
    static const series_messages y_messages = {"there is no input data for y", "Input data for y must be in one column",
                                               "Header for variable name y must be a string"};
    static const series_messages points_messages = {"there is no input data for xForSmoothing",
                                                    "Input data for xForSmoothing must be in one column",
                                                    "Header for variable name xForSmoothing must be a string"};
    std::string x_name, y_name;
    std::vector<double> x_values, y_values;
    read_named_series(x, x_series_messages, x_name, x_values);
    read_named_series(y, y_messages, y_name, y_values);
    // lowess_smooth repeats this check; here it runs before xForSmoothing, degree and fraction are
    // read, so mismatched sizes are reported first.
    if (x_values.size() != y_values.size()) throw velquor::error("The sizes of x and y must be equal");

    // Without xForSmoothing the smoothing points are the data's own x, in input order and under
    // x's header; an argument with no cells or one empty cell counts as left out.
    std::string points_name = x_name;
    std::vector<double> points = x_values;
    if (!is_empty_argument(xForSmoothing)) read_named_series(xForSmoothing, points_messages, points_name, points);

    const char* const degree_message = "Input d for degree of local polynomials must be 0 or a positive integer";
    const int d = read_int_at_least(degree, 1, 0, degree_message);

    const char* const fraction_message = "Input fraction must be a number between 0 and 1";
    // arg_to_double leaves f untouched on an empty cell, so 2/3 is the default; both bounds are
    // allowed.
    double f = 0.6666666666666666;
    arg_to_double(fraction, f, fraction_message);
    if (f < 0.0 || f > 1.0) throw velquor::error(fraction_message);

    std::vector<double> smoothed;
    // The window counts data points, not smoothing points: with 10 pairs, f = 2/3 and d = 1,
    // ceil(6.67) = 7 beats d + 2 = 3, so q = 7, while f = 0 still gives q = 3.
    lowess_smooth(x_values, y_values, lowess_window_size(x_values.size(), f, d), d, points, smoothed);
    // One row per smoothing point, in the order given, under the points' header and y's name plus
    // " Smoothed".
    return two_column_table(points_name, y_name + " Smoothed", points, smoothed);
}

VELQUOR_FUNCTION(lowess, " Performs locally weighted scatterplot smoothing ",
                 range("x", " Input data of x with header in the first row "),
                 range("y", " Input data of y with header in the first row "),
                 range("xForSmoothing", " Optional: Input data of x for smoothing with header in the first row. "
                                        "Default: x (the first input) "),
                 range("fraction", " Optional: A fraction of data points used in local regression, typically "
                                   "between 0.1 and 0.8. Default: 2/3 "),
                 range("degree", " Optional: degree of local polynomials, 0 - moving average, 1 - locally linear, "
                                 "2 - locally quadratic, etc. Default: 1 "))

}  // namespace velquor
