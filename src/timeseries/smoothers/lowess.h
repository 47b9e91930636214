// Lowess: at each smoothing point, a polynomial of degree d fitted by weighted least squares to
// the q data points nearest to it, weighted by the tricube of their distance. One pass, no
// robustness iterations.
#pragma once

#include <cstddef>
#include <vector>

namespace velquor {

// The weight every window point keeps at least; the farthest point gets exactly this.
constexpr double lowess_weight_floor = 2.220446049250313e-14;

// q = max(ceil(n fraction), degree + 2), the product in doubles; fraction lies in [0, 1] and
// degree is at least 0. q may exceed n.
std::size_t lowess_window_size(std::size_t n, double fraction, int degree);

// Smooths the pairs (x_i, y_i) at each smoothing point, in their order; result gets one value
// per point. Failures: "The sizes of x and y must be equal", "there is no input data for x", and
// for a degree of at least 1 that is not below the number of data points (no polynomial of that
// degree is determined by them) "Input d for degree of local polynomials must be less than the
// number of data points"; then whatever fit_linear_reg_on_cross_products throws for a degenerate
// window.
void lowess_smooth(const std::vector<double>& x, const std::vector<double>& y, std::size_t q, int d,
                   const std::vector<double>& points, std::vector<double>& result);

// x sorted ascending (a NaN last), not empty: the window [lo, hi] of the min(max(q, 1), n) points
// nearest to x0, as left by dropping the farther end one point at a time (the upper end on equal
// distances or when a distance is NaN), found by binary search.
void lowess_window(const std::vector<double>& x, std::size_t q, double x0, std::size_t& lo, std::size_t& hi);

}  // namespace velquor
