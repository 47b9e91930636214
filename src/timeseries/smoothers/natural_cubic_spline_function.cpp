// natural_cubic_spline: the natural cubic spline through the knots, evaluated at given points.
#include <string>
#include <vector>

#include "addin/frame.h"
#include "core/error.h"
#include "timeseries/diagnostics/series_arguments.h"
#include "timeseries/smoothers/natural_cubic_spline.h"
#include "timeseries/smoothers/smoother_functions.h"
#include "timeseries/smoothers/two_column_table.h"

namespace velquor {

// Reads the knots' x and y and the points to evaluate, each as a one-column series under a header,
// and returns each point beside the natural cubic spline's value there.
CellMatrix natural_cubic_spline(const CellMatrix& xKnots, const CellMatrix& yKnots, const CellMatrix& x) {
    static const series_messages x_knots_messages = {"there is no input data for xKnots",
                                                     "Input data for xKnots must be in one column",
                                                     "Header for variable name xKnots must be a string"};
    static const series_messages y_knots_messages = {"there is no input data for yKnots",
                                                     "Input data for yKnots must be in one column",
                                                     "Header for variable name yKnots must be a string"};
    std::string x_knots_name, y_knots_name, name;
    std::vector<double> knot_x, knot_y, points;
    read_named_series(xKnots, x_knots_messages, x_knots_name, knot_x);
    read_named_series(yKnots, y_knots_messages, y_knots_name, knot_y);
    // natural_cubic_spline_interpolate makes the same check; here it comes before x is read, so
    // mismatched knots are reported ahead of any problem with x.
    if (knot_x.size() != knot_y.size()) throw velquor::error("The sizes of xKnots and yKnots must be equal");
    read_named_series(x, x_series_messages, name, points);

    std::vector<double> values;
    // The knots need not be ordered because they are sorted by x inside. Fewer than 2 knots
    // throws, points beyond the end knots follow the end slopes linearly, and a NaN point gives
    // NaN.
    natural_cubic_spline_interpolate(knot_x, knot_y, points, values);
    // The left header is the name read from x's own header.
    return two_column_table(name, "Splined Value", points, values);
}

VELQUOR_FUNCTION(natural_cubic_spline, " Performs natural cubic spline ",
                 range("xKnots", " Input data of x of the knots with header in the first row "),
                 range("yKnots", " Input data of y of the knots with header in the first row "),
                 range("x", " Input data of x for calculating with header in the first row "))

}  // namespace velquor
