#include "timeseries/smoothers/natural_cubic_spline.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/error.h"
#include "matrix/banded_solvers.h"
#include "timeseries/smoothers/sorted_pairs.h"

namespace velquor {

namespace {
const char* const k_too_few_knots = "The number of knots must be at least 2";
}  // namespace

void natural_cubic_spline_coefficients(const std::vector<double>& x, const std::vector<double>& y,
                                       std::vector<double>& b, std::vector<double>& c, std::vector<double>& d) {
    // One knot has no piece at all, and its end slope would be read before the coefficients.
    if (x.size() < 3 || y.size() != x.size()) throw velquor::error(k_too_few_knots);
    const std::size_t n = x.size() - 1;  // knots in entries 1 .. n
    b.assign(n + 1, 0.0);
    c.assign(n + 1, 0.0);
    d.assign(n + 1, 0.0);
    std::vector<double> h(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) h[i] = x[i + 2] - x[i + 1];

    // The second-derivative system in the knots' order: an identity row at each end (natural
    // ends), and h_(i-1), 2 (x_(i+1) - x_(i-1)), h_i inside. The Thomas sweep over it is the
    // spline's own sweep: the same products in the same order.
    std::vector<double> lower(n - 1, 0.0), diagonal(n, 1.0), upper(n - 1, 0.0), rhs(n, 0.0), curvature;
    for (std::size_t i = 1; i + 1 < n; ++i) {
        lower[i - 1] = h[i - 1];
        diagonal[i] = 2.0 * (x[i + 2] - x[i]);
        upper[i] = h[i];
        rhs[i] = (y[i + 2] - y[i + 1]) * (3.0 / h[i]) - (y[i + 1] - y[i]) * (3.0 / h[i - 1]);
    }
    tridiagonalMatrixSolver(lower, diagonal, upper, rhs, curvature);

    for (std::size_t i = 0; i < n; ++i) c[i + 1] = curvature[i];
    for (std::size_t j = n - 1; j-- > 0;) {
        b[j + 1] = (y[j + 2] - y[j + 1]) / h[j] - (2.0 * c[j + 1] + c[j + 2]) * h[j] / 3.0;
        d[j + 1] = (c[j + 2] - c[j + 1]) / 3.0 / h[j];
    }
}

void natural_cubic_spline_fit(const std::vector<double>& x, const std::vector<double>& y, std::vector<double>& b,
                              std::vector<double>& c, std::vector<double>& d) {
    if (x.size() < 2 || y.size() != x.size()) throw velquor::error(k_too_few_knots);
    std::vector<double> x1(x.size() + 1, 0.0), y1(x.size() + 1, 0.0);
    std::copy(x.begin(), x.end(), x1.begin() + 1);
    std::copy(y.begin(), y.end(), y1.begin() + 1);
    std::vector<double> b1, c1, d1;
    natural_cubic_spline_coefficients(x1, y1, b1, c1, d1);
    b.assign(b1.begin() + 1, b1.end());
    c.assign(c1.begin() + 1, c1.end());
    d.assign(d1.begin() + 1, d1.end());
}

void natural_cubic_spline_interpolate(const std::vector<double>& knot_x, const std::vector<double>& knot_y,
                                      const std::vector<double>& points, std::vector<double>& result) {
    if (knot_x.size() != knot_y.size()) throw velquor::error("The sizes of xKnots and yKnots must be equal");
    const std::size_t n = knot_x.size();
    if (n < 2) throw velquor::error(k_too_few_knots);

    std::vector<double> x, y;
    sort_pairs_by_x(knot_x, knot_y, x, y);

    std::vector<double> b, c, d;
    natural_cubic_spline_fit(x, y, b, c, d);
    const double last_width = x[n - 1] - x[n - 2];
    const double end_slope = b[n - 2] + last_width * (2.0 * c[n - 2]) + 3.0 * d[n - 2] * last_width * last_width;

    result.assign(points.size(), 0.0);
    for (std::size_t k = 0; k < points.size(); ++k) {
        const double t = points[k];
        double& value = result[k];
        if (std::isnan(t)) {
            value = std::numeric_limits<double>::quiet_NaN();
        } else if (x[0] >= t) {
            value = (t - x[0]) * b[0] + y[0];
        } else if (t >= x[n - 1]) {
            value = (t - x[n - 1]) * end_slope + y[n - 1];
        } else {
            // The half-open pieces [x_i, x_(i+1)) are disjoint and x_0 < t < x_(n-1), so the last
            // knot at or below t starts the one piece that holds t (an empty piece of equal
            // knots never does).
            const std::size_t i = static_cast<std::size_t>(std::upper_bound(x.begin(), x.end(), t) - x.begin()) - 1;
            const double u = t - x[i];
            value = ((u * b[i] + y[i]) + u * u * c[i]) + u * u * u * d[i];
        }
    }
}

}  // namespace velquor
