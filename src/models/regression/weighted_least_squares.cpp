/*
 * Fits weighted least squares, optionally with ridge constants, on the correlation scale.
 * weighted_cross_products reduces x, y and w to the correlation matrix R, the vector r and the
 * moments. solve_reg_by_sweep sweeps the bordered matrix [R r; r' 1] to get the standardised
 * slopes, R-square, standard errors and the inverse block. fit_linear_reg_on_cross_products adds
 * the ridge constants first, then rescales into data units and derives the intercept and its
 * standard error from the moments and that inverse.
 */
#include "models/regression/weighted_least_squares.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "core/matrix_utils.h"
#include "core/error.h"
#include "matrix/sweep.h"
#include "models/regression/reg_stats.h"
#include "stats/correlation_select.h"

namespace velquor {

namespace {

constexpr double k_epsilon = 2.220446049250313e-16;

// The scale a column was standardised with.
double standardising_scale(double spread) { return spread > 1e-8 ? spread : 1.0; }

}  // namespace

// The difference is worked in long long so n - p - 1 cannot overflow int; for example, n = 10, p =
// 3 gives 6, and n = 3, p = 2 gives 0, which is reported as 1.
double error_degrees_of_freedom(int n, int p) {
    const long long d = static_cast<long long>(n) - p - 1;
    return d < 2 ? 1.0 : static_cast<double>(d);
}

cross_products weighted_cross_products(const row_matrix& x, const std::vector<double>& y,
                                       const std::vector<double>& w) {
    if (x.size() != y.size() || y.size() != w.size()) throw velquor::error("Data matrix is not conformable");
    // The record count must fit the int field n.
    if (x.size() > static_cast<std::size_t>(INT32_MAX)) throw velquor::error("Data matrix is not conformable");
    cross_products c;
    // c is also passed as its weighted_moments base, so the means and spreads land in the same
    // value as R and r.
    weighted_xy_correlations(x, y, w, c.R, c.r, c);
    c.n = static_cast<int>(x.size());
    return c;
}

sweep_solution solve_reg_by_sweep(int n, const row_matrix& R, const std::vector<double>& r, double y_variance) {
    const std::size_t p = r.size();
    row_matrix A(p + 1, std::vector<double>(p + 1));
    for (std::size_t j = 0; j < p; ++j) {
        for (std::size_t k = 0; k < p; ++k) A[j][k] = R[j][k];
        A[j][p] = A[p][j] = r[j];
    }
    A[p][p] = y_variance;
    std::vector<int> pivots(p);
    for (std::size_t j = 0; j < p; ++j) pivots[j] = static_cast<int>(j);
    // After all p pivots, column p holds the slopes, A[p][p] the unexplained share of y_variance,
    // and the top-left block the inverse used for the standard errors.
    A = sweep_operator(A, pivots);

    // A residual share that rounding pushed just below zero is an exact fit.
    sweep_solution s;
    double& residual = A[p][p];
    const double largest = matrix_max_abs(A);
    // The test is relative to the largest entry: a residual of -1e-15 with a largest entry of 1
    // becomes 0, while -1e-10 stays, and the resulting r_square of 1 + 1e-10 is clamped to 1
    // below.
    if (residual < 0.0 && std::fabs(residual / largest) <= 2.220446049250313e-14) residual = 0.0;
    s.r_square = 1.0 - residual;
    if (s.r_square < 0.0) s.r_square = 0.0;
    if (s.r_square > 1.0) s.r_square = 1.0;

    const double d = error_degrees_of_freedom(n, static_cast<int>(p));
    // This is the residual standard deviation on the standardised scale, shared by every
    // coefficient's standard error.
    const double sigma = std::sqrt((1.0 - s.r_square) / d);
    s.beta.assign(p, 0.0);
    s.std_errors.assign(p, 0.0);
    s.t_values.assign(p, 0.0);
    s.p_values.assign(p, 0.0);
    for (std::size_t j = 0; j < p; ++j) {
        s.beta[j] = A[j][p];
        s.std_errors[j] = std::sqrt(A[j][j]) * sigma;
        if (s.std_errors[j] == 0.0) continue;  // an exact fit: t 0 and p 0
        s.t_values[j] = s.beta[j] / s.std_errors[j];
        s.p_values[j] = t_two_sided_p(s.t_values[j], d);
    }
    s.inverse.assign(p, std::vector<double>(p));
    for (std::size_t j = 0; j < p; ++j)
        for (std::size_t k = 0; k < p; ++k) s.inverse[j][k] = A[j][k];
    return s;
}

linear_reg_fit fit_linear_reg(const row_matrix& x, const std::vector<double>& y, const std::vector<double>& w,
                              const std::vector<double>& lambda) {
    cross_products c = weighted_cross_products(x, y, w);
    linear_reg_fit fit;
    // Assigning through the base reference fills the coefficient part of fit and leaves the
    // moments part alone.
    static_cast<linear_reg_coefficients&>(fit) =
        fit_linear_reg_on_cross_products(c.n, c.R, c.r, lambda, c.x_means, c.x_stds, c.y_mean, c.y_std);
    // The moments are moved out of c, which is not used afterwards.
    static_cast<weighted_moments&>(fit) = std::move(static_cast<weighted_moments&>(c));
    return fit;
}

linear_reg_coefficients fit_linear_reg_on_cross_products(int n, row_matrix& R, const std::vector<double>& r,
                                                         const std::vector<double>& lambda,
                                                         const std::vector<double>& x_means,
                                                         const std::vector<double>& x_stds, double y_mean,
                                                         double y_std) {
    const std::size_t p = r.size();
    // The constants are added to the caller's R itself, so R stays ridged after the call.
    if (!lambda.empty()) {
        if (lambda.size() != p) throw velquor::error("ridge lambda vector size does not match the size of x");
        for (std::size_t j = 0; j < p; ++j) R[j][j] += lambda[j];
    }
    // y_variance is 1.0 because r correlates x with a standardised y.
    sweep_solution s = solve_reg_by_sweep(n, R, r, 1.0);
    const std::vector<double>& beta = s.beta;
    const std::vector<double>& e = s.std_errors;
    const row_matrix& G = s.inverse;

    // Back to the units of the data. A column is divided by the scale it was standardised with,
    // which is its spread except for a spread of 1e-8 or less: such a column (possible only
    // under ridge constants) keeps a finite estimate instead of a division by its zero spread.
    linear_reg_coefficients fit;
    fit.r_square = s.r_square;
    fit.estimates.assign(p + 1, 0.0);
    fit.std_errors.assign(p + 1, 0.0);
    fit.t_values = std::move(s.t_values);
    fit.p_values = std::move(s.p_values);
    std::vector<double> g(p);
    double intercept = y_mean;
    for (std::size_t j = 0; j < p; ++j) {
        const double s_j = standardising_scale(x_stds[j]);
        // For example, beta 0.5, y_std 2 and scale 4 give a slope of 0.25, and a column mean of 3
        // takes 0.75 off the intercept.
        fit.estimates[j] = beta[j] * y_std / s_j;
        intercept -= beta[j] * x_means[j] * y_std / s_j;
        fit.std_errors[j] = y_std * e[j] / s_j;
        g[j] = x_means[j] / s_j;
    }
    fit.estimates[p] = intercept;

    // u = 1 + g' G g, where g holds the means over their scales; scaled by the residual variance
    // and by y_std, it gives the intercept's standard error.
    double u = 1.0;
    for (std::size_t j = 0; j < p; ++j)
        for (std::size_t k = 0; k < p; ++k) u += g[j] * g[k] * G[j][k];
    const double d = error_degrees_of_freedom(n, static_cast<int>(p));
    u = u * (1.0 - fit.r_square) / d;
    fit.std_errors[p] = std::sqrt(u) * y_std;
    // A standard error at or below k_epsilon gives t 0 instead of a division by it.
    const double intercept_t = std::fabs(fit.std_errors[p]) <= k_epsilon ? 0.0 : intercept / fit.std_errors[p];
    fit.t_values.push_back(intercept_t);
    fit.p_values.push_back(t_two_sided_p(intercept_t, d));
    return fit;
}

}  // namespace velquor
