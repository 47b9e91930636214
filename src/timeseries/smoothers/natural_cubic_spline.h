// The natural cubic spline through a set of knots (second derivative 0 at both end knots),
// continued linearly outside them with the slope it has at the nearer end knot.
#pragma once

#include <vector>

namespace velquor {

// On [x_i, x_(i+1)] the spline is y_i + b_i t + c_i t^2 + d_i t^3 with t = point - x_i.
//
// x, y: n + 1 entries holding the knots, ordered by x, in entries 1 to n (entry 0 is not read);
// b, c, d are set to n + 1 entries, knot i's coefficients in entry i, entry n of b and d 0.
// Fewer than 2 knots: "The number of knots must be at least 2". Knots of equal x are not
// refused: the pieces that touch them are not finite.
void natural_cubic_spline_coefficients(const std::vector<double>& x, const std::vector<double>& y,
                                       std::vector<double>& b, std::vector<double>& c, std::vector<double>& d);

// The same on 0-based knots: b, c and d get n entries, knot i's in entry i.
void natural_cubic_spline_fit(const std::vector<double>& x, const std::vector<double>& y, std::vector<double>& b,
                              std::vector<double>& c, std::vector<double>& d);

// Orders the knots by x, fits them and sets result to the spline's value at each point, in the
// order of the points. A point equal to a knot's x gives that knot's y exactly; a point that is
// not a number gives NaN. Failures: "The sizes of xKnots and yKnots must be equal", "The number
// of knots must be at least 2".
void natural_cubic_spline_interpolate(const std::vector<double>& knot_x, const std::vector<double>& knot_y,
                                      const std::vector<double>& points, std::vector<double>& result);

}  // namespace velquor
