// Lowess as it was first written, kept as the reference for the test and the benchmark: each
// point's window shrunk from both ends one point at a time, and a full fit_linear_reg on a design
// built per point.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

#include "core/row_matrix.h"
#include "models/regression/weighted_least_squares.h"
#include "timeseries/smoothers/lowess.h"
#include "timeseries/smoothers/sorted_pairs.h"

namespace lowess_reference {

using namespace velquor;

// x^k for k >= 1 by repeated squaring.
inline double integer_power(double x, int k) {
    // Uses the bits of k from the lowest up. For k = 5 (binary 101), result becomes x and base
    // x^2, then base becomes x^4, then result becomes x * x^4 = x^5. k = 0 returns 1.
    double result = 1.0, base = x;
    for (unsigned e = static_cast<unsigned>(k); e != 0; e >>= 1) {
        if (e & 1u) result *= base;
        // The squaring is skipped on the last bit, because that square would never be used.
        if (e > 1) base *= base;
    }
    return result;
}

// Expects x sorted ascending. It narrows [lo, hi] to the q points nearest x0, then writes those
// points and their tricube weights, scaled by the largest distance in the window.
inline void neighbourhood_weights(const std::vector<double>& x, const std::vector<double>& y, std::size_t q,
                                  double x0, std::vector<double>& window_x, std::vector<double>& window_y,
                                  std::vector<double>& weights) {
    // Empty data gives empty outputs, and the other steps never run on it.
    if (x.empty()) {
        window_x.clear();
        window_y.clear();
        weights.clear();
        return;
    }
    // A q of 0 is treated as 1. A q of n or more keeps all the data.
    const std::size_t keep = q < 1 ? 1 : q;
    std::size_t lo = 0, hi = x.size() - 1;
    // Each step drops the farther end. On a tie, or a NaN comparison, hi is dropped. For x = {1,
    // 2, 3, 10}, x0 = 2, q = 2: 1 < 8 drops 10, then 1 = 1 drops 3, leaving {1, 2}.
    while (hi - lo + 1 > keep) {
        if (std::fabs(x[lo] - x0) > std::fabs(x[hi] - x0))
            ++lo;
        else
            --hi;
    }
    const std::size_t k = hi - lo + 1;
    // h is the largest distance in the window, so u falls in [0, 1] and the farthest point gets u
    // = 1, weight 0.
    double h = 0.0;
    for (std::size_t i = lo; i <= hi; ++i) {
        const double dist = std::fabs(x[i] - x0);
        if (dist > h) h = dist;
    }
    window_x.resize(k);
    window_y.resize(k);
    weights.resize(k);
    for (std::size_t j = 0; j < k; ++j) {
        const double u = std::fabs(x[lo + j] - x0) / h;  // 0/0 when the whole window sits at x0
        const double t = 1.0 - u * u * u;
        const double w = t * t * t;
        window_x[j] = x[lo + j];
        window_y[j] = y[lo + j];
        // A weight below the floor is raised to it. A NaN weight from 0/0 also fails the
        // comparison and takes the floor.
        weights[j] = w > lowess_weight_floor ? w : lowess_weight_floor;
    }
}

// For d = 0 it returns the weighted mean of y. Otherwise it regresses y on x^1 to x^d with
// fit_linear_reg and evaluates the fit at x0. design is the caller's buffer and is overwritten.
inline double local_fit(const std::vector<double>& window_x, const std::vector<double>& window_y,
                        const std::vector<double>& weights, int d, double x0, row_matrix& design) {
    const std::size_t k = window_x.size();
    if (d == 0) {
        double sum = 0.0, total = 0.0;
        for (std::size_t i = 0; i < k; ++i) {
            sum += weights[i] * window_y[i];
            total += weights[i];
        }
        return sum / total;
    }
    // The design has d columns and no constant column, so the estimates hold d + 1 values. b[0] to
    // b[d - 1] go with x^1 to x^d.
    const std::size_t p = static_cast<std::size_t>(d);
    design.resize(k);
    for (std::size_t i = 0; i < k; ++i) {
        std::vector<double>& row = design[i];
        row.resize(p);
        for (std::size_t j = 0; j < p; ++j) row[j] = integer_power(window_x[i], static_cast<int>(j + 1));
    }
    const std::vector<double> b = fit_linear_reg(design, window_y, weights, {}).estimates;
    double value = b[p];  // the intercept comes last
    for (std::size_t j = 0; j < p; ++j) value += b[j] * integer_power(x0, static_cast<int>(j + 1));
    return value;
}

inline double local_fit(const std::vector<double>& window_x, const std::vector<double>& window_y,
                        const std::vector<double>& weights, int d, double x0) {
    // This overload allocates its own design, for single calls.
    row_matrix design;
    return local_fit(window_x, window_y, weights, d, x0, design);
}

// Without lowess_smooth's checks of the arguments, which have not changed.
inline void smooth(const std::vector<double>& x, const std::vector<double>& y, std::size_t q, int d,
                   const std::vector<double>& points, std::vector<double>& result) {
    std::vector<double> sorted_x, sorted_y;
    // Sorting by x is what lets neighbourhood_weights shrink the window from its two ends.
    sort_pairs_by_x(x, y, sorted_x, sorted_y);

    result.assign(points.size(), 0.0);
    std::vector<double> window_x, window_y, weights;
    // One design serves every point, so each call resizes it and overwrites its rows rather than
    // starting from an empty matrix.
    row_matrix design;
    for (std::size_t i = 0; i < points.size(); ++i) {
        neighbourhood_weights(sorted_x, sorted_y, q, points[i], window_x, window_y, weights);
        result[i] = local_fit(window_x, window_y, weights, d, points[i], design);
    }
}

}  // namespace lowess_reference
