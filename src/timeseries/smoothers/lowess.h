// Lowess: at each smoothing point, a polynomial of degree d fitted by weighted least squares to
// the q data points nearest to it, weighted by the tricube of their distance. One pass, no
// robustness iterations.
#pragma once

#include <cstddef>
#include <vector>

#include "addin/row_matrix.h"

// The weight every window point keeps at least; the farthest point gets exactly this.
constexpr double lowess_weight_floor = 2.220446049250313e-14;

// q = max(ceil(n fraction), degree + 2), the product in doubles; fraction lies in [0, 1] and
// degree is at least 0. q may exceed n.
std::size_t lowess_window_size(std::size_t n, double fraction, int degree);

// Smooths the pairs (x_i, y_i) at each smoothing point, in their order; result gets one value
// per point. Failures: "The sizes of x and y must be equal", "there is no input data for x", and
// for a degree of at least 1 that is not below the number of data points (no polynomial of that
// degree is determined by them) "Input d for degree of local polynomials must be less than the
// number of data points"; then whatever fit_linear_reg throws for a degenerate window.
void lowess_smooth(const std::vector<double>& x, const std::vector<double>& y, std::size_t q, int d,
                   const std::vector<double>& points, std::vector<double>& result);

// x sorted ascending, y in the same order: the min(q, n) points nearest to x0 (shrunk from the
// farther end, the upper end on equal distances) in window order, with their tricube weights
// floored at lowess_weight_floor.
void lowess_neighbourhood_weights(const std::vector<double>& x, const std::vector<double>& y, std::size_t q,
                                  double x0, std::vector<double>& window_x, std::vector<double>& window_y,
                                  std::vector<double>& weights);

// The local polynomial's value at x0: the weighted mean for d = 0, else fit_linear_reg of the
// window's y on x, x^2, ..., x^d (no ridge), evaluated at x0. design is a work table kept
// between calls so that each smoothing point reuses its rows.
double lowess_local_fit(const std::vector<double>& window_x, const std::vector<double>& window_y,
                        const std::vector<double>& weights, int d, double x0, row_matrix& design);
double lowess_local_fit(const std::vector<double>& window_x, const std::vector<double>& window_y,
                        const std::vector<double>& weights, int d, double x0);
