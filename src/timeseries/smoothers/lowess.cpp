#include "timeseries/smoothers/lowess.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/row_matrix.h"
#include "core/error.h"
#include "models/regression/weighted_least_squares.h"
#include "stats/correlation_select.h"
#include "timeseries/smoothers/sorted_pairs.h"

namespace velquor {

namespace {

// x^k for k >= 1 by repeated squaring.
double integer_power(double x, int k) {
    double result = 1.0, base = x;
    for (unsigned e = static_cast<unsigned>(k); e != 0; e >>= 1) {
        if (e & 1u) result *= base;
        if (e > 1) base *= base;
    }
    return result;
}

// |x - x0| with a NaN read as infinitely far: along sorted x these distances fall, then rise.
double distance(double x, double x0) {
    const double d = std::fabs(x - x0);
    return d == d ? d : std::numeric_limits<double>::infinity();
}

// The first i in [first, last) where holds(i), holds being false and then true; last if never.
template <typename Test>
std::size_t first_index(std::size_t first, std::size_t last, Test holds) {
    while (first < last) {
        const std::size_t middle = first + (last - first) / 2;
        if (holds(middle))
            last = middle;
        else
            first = middle + 1;
    }
    return first;
}

// The largest distance from x0 in the window, NaN distances passed over.
double window_reach(const double* x, std::size_t k, double x0) {
    const double left = std::fabs(x[0] - x0), right = std::fabs(x[k - 1] - x0);
    // Distances fall and then rise along the window, and a NaN one lies only at an end of the data
    // (a NaN x, or an infinite x0 against the same infinity): ends that are numbers hold the largest.
    if (left == left && right == right) return left > right ? left : right;
    double h = 0.0;
    for (std::size_t i = 0; i < k; ++i) {
        const double dist = std::fabs(x[i] - x0);
        if (dist > h) h = dist;
    }
    return h;
}

double tricube_weight(double x, double x0, double h) {
    const double u = std::fabs(x - x0) / h;  // 0/0 when the whole window sits at x0
    const double t = 1.0 - u * u * u;
    const double w = t * t * t;
    return w > lowess_weight_floor ? w : lowess_weight_floor;
}

void tricube_weights(const double* __restrict x, std::size_t k, double x0, double* __restrict weights) {
    const double h = window_reach(x, k, x0);
    // An even count lets the compiler pair the divisions (at -O2 it pairs no loop that needs a
    // remainder); the last point, if any, follows alone.
    const std::size_t even = k & ~std::size_t{1};
    for (std::size_t i = 0; i < even; ++i) weights[i] = tricube_weight(x[i], x0, h);
    if (even < k) weights[even] = tricube_weight(x[even], x0, h);
}

// The running sums of window_cross_products for p = P columns; P = 0 stands for a p known at
// run time only. A fixed P keeps them in registers.
template <int P>
struct column_sums {
    explicit column_sums(std::size_t) {}
    double mean[P] = {}, deviation[P] = {}, with_y[P] = {}, cross[P * P] = {};
};
template <>
struct column_sums<0> {
    explicit column_sums(std::size_t p) : mean(p), deviation(p), with_y(p), cross(p * p) {}
    std::vector<double> mean, deviation, with_y, cross;
};

// The cross products of the window's columns x, x^2, ..., x^p with y, summed term by term as
// weighted_xy_correlations sums them over a built design (means first, then the deviations from
// them), so the local fit comes out the same to the last bit.
template <int P>
void window_cross_products(const double* x, const double* y, const double* w, std::size_t k, int degree,
                           row_matrix& R, std::vector<double>& r, weighted_moments& moments) {
    const std::size_t p = P > 0 ? static_cast<std::size_t>(P) : static_cast<std::size_t>(degree);
    column_sums<P> sums(p);
    auto& mean = sums.mean;
    auto& deviation = sums.deviation;
    auto& with_y = sums.with_y;
    auto& cross = sums.cross;

    double total = 0.0, mean_y = 0.0;
    for (std::size_t t = 0; t < k; ++t) {
        for (std::size_t j = 0; j < p; ++j) mean[j] += w[t] * integer_power(x[t], static_cast<int>(j + 1));
        mean_y += w[t] * y[t];
        total += w[t];
    }
    for (std::size_t j = 0; j < p; ++j) mean[j] /= total;
    mean_y /= total;

    double syy = 0.0;
    for (std::size_t t = 0; t < k; ++t) {
        for (std::size_t j = 0; j < p; ++j) deviation[j] = integer_power(x[t], static_cast<int>(j + 1)) - mean[j];
        const double dy = y[t] - mean_y;
        for (std::size_t j = 0; j < p; ++j) {
            const double wd = w[t] * deviation[j];
            for (std::size_t c = j; c < p; ++c) cross[j * p + c] += wd * deviation[c];
            with_y[j] += wd * dy;
        }
        syy += w[t] * dy * dy;
    }

    R.assign(p, std::vector<double>(p));
    r.resize(p);
    moments.x_means.resize(p);
    for (std::size_t j = 0; j < p; ++j) {
        for (std::size_t c = 0; c < p; ++c) R[j][c] = cross[j * p + c];
        r[j] = with_y[j];
        moments.x_means[j] = mean[j];
    }
    moments.sum_weights = total;
    moments.y_mean = mean_y;
    standardise_cross_products(syy, R, r, moments);
}

// The local polynomial's value at x0: the weighted mean for degree 0, else the weighted least
// squares fit of y on x, x^2, ..., x^degree (no ridge) evaluated at x0.
double local_fit(const double* x, const double* y, const double* w, std::size_t k, int degree, double x0) {
    if (degree == 0) {
        double sum = 0.0, total = 0.0;
        for (std::size_t i = 0; i < k; ++i) {
            sum += w[i] * y[i];
            total += w[i];
        }
        return sum / total;
    }
    if (k > static_cast<std::size_t>(INT32_MAX)) throw velquor::error("Data matrix is not conformable");
    row_matrix R;
    std::vector<double> r;
    weighted_moments moments;
    if (degree == 1)
        window_cross_products<1>(x, y, w, k, degree, R, r, moments);
    else if (degree == 2)
        window_cross_products<2>(x, y, w, k, degree, R, r, moments);
    else
        window_cross_products<0>(x, y, w, k, degree, R, r, moments);
    // The standard errors and p values come along unused; a NaN among the t values still fails
    // there as it always has.
    const linear_reg_coefficients fit = fit_linear_reg_on_cross_products(
        static_cast<int>(k), R, r, {}, moments.x_means, moments.x_stds, moments.y_mean, moments.y_std);
    const std::vector<double>& b = fit.estimates;
    const std::size_t p = static_cast<std::size_t>(degree);
    double value = b[p];  // the intercept comes last
    for (std::size_t j = 0; j < p; ++j) value += b[j] * integer_power(x0, static_cast<int>(j + 1));
    return value;
}

}  // namespace

std::size_t lowess_window_size(std::size_t n, double fraction, int degree) {
    const double covered = std::ceil(static_cast<double>(n) * fraction);
    const std::size_t by_fraction = covered > 0.0 ? static_cast<std::size_t>(covered) : 0;
    const std::size_t by_degree = static_cast<std::size_t>(degree) + 2;
    return by_fraction > by_degree ? by_fraction : by_degree;
}

void lowess_window(const std::vector<double>& x, std::size_t q, double x0, std::size_t& lo, std::size_t& hi) {
    const std::size_t n = x.size();
    const std::size_t k = std::min(q < 1 ? std::size_t{1} : q, n);
    lo = 0;
    hi = n - 1;
    if (k == n) return;
    auto dist = [&](std::size_t i) { return distance(x[i], x0); };
    // m: the first nearest point, at the bottom of the distances' valley. Dropping the farther
    // end never passes it, so the window holds m and the dropped points are a merge of the two
    // falling runs of distances (from the left end in, from the right end in), ties to the right.
    const std::size_t below = first_index(0, n, [&](std::size_t i) { return !(x[i] < x0); });
    std::size_t m = below;
    if (below == n || (below > 0 && !(dist(below) < dist(below - 1)))) {
        const double nearest = dist(below - 1);
        m = first_index(0, below, [&](std::size_t i) { return !(dist(i) > nearest); });
    }
    // The window starts at the first point not dropped before the point k places to its right.
    const std::size_t first = m + 1 >= k ? m + 1 - k : 0, last = std::min(m, n - k);
    lo = first_index(first, last, [&](std::size_t i) { return !(dist(i) > dist(i + k)); });
    hi = lo + k - 1;
}

void lowess_smooth(const std::vector<double>& x, const std::vector<double>& y, std::size_t q, int d,
                   const std::vector<double>& points, std::vector<double>& result) {
    if (x.size() != y.size()) throw velquor::error("The sizes of x and y must be equal");
    const std::size_t n = x.size();
    if (n == 0) throw velquor::error("there is no input data for x");
    if (d < 0) throw velquor::error("Input d for degree of local polynomials must be 0 or a positive integer");
    // A degree of at least n leaves every local fit singular: refuse it before fitting anything.
    if (d >= 1 && static_cast<std::size_t>(d) >= n)
        throw velquor::error("Input d for degree of local polynomials must be less than the number of data points");

    std::vector<double> sorted_x, sorted_y;
    sort_pairs_by_x(x, y, sorted_x, sorted_y);

    result.assign(points.size(), 0.0);
    std::vector<double> weights;
    for (std::size_t i = 0; i < points.size(); ++i) {
        std::size_t lo, hi;
        lowess_window(sorted_x, q, points[i], lo, hi);
        const std::size_t k = hi - lo + 1;
        weights.resize(k);
        tricube_weights(&sorted_x[lo], k, points[i], weights.data());
        result[i] = local_fit(&sorted_x[lo], &sorted_y[lo], weights.data(), k, d, points[i]);
    }
}

}  // namespace velquor
