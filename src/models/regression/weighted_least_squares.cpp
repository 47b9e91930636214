#include "models/regression/weighted_least_squares.h"

#include <cmath>
#include <cstdint>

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

double error_degrees_of_freedom(int n, int p) {
    const long long d = static_cast<long long>(n) - p - 1;
    return d < 2 ? 1.0 : static_cast<double>(d);
}

void weighted_cross_products(const row_matrix& x, const std::vector<double>& y, const std::vector<double>& w,
                             int& n, double& sum_weights, row_matrix& R, std::vector<double>& r,
                             std::vector<double>& x_means, std::vector<double>& x_stds, double& y_mean,
                             double& y_std) {
    if (x.size() != y.size() || y.size() != w.size()) throw velquor::error("Data matrix is not conformable");
    if (x.size() > static_cast<std::size_t>(INT32_MAX)) throw velquor::error("Data matrix is not conformable");
    weighted_moments moments;
    weighted_xy_correlations(x, y, w, R, r, moments);
    n = static_cast<int>(x.size());
    sum_weights = moments.sum_weights;
    x_means = std::move(moments.x_means);
    x_stds = std::move(moments.x_stds);
    y_mean = moments.y_mean;
    y_std = moments.y_std;
}

void solve_reg_by_sweep(int n, const row_matrix& R, const std::vector<double>& r, double y_variance,
                        double& r_square, std::vector<double>& beta, std::vector<double>& std_errors,
                        std::vector<double>& t_values, std::vector<double>& p_values, row_matrix& inverse) {
    const std::size_t p = r.size();
    row_matrix A(p + 1, std::vector<double>(p + 1));
    for (std::size_t j = 0; j < p; ++j) {
        for (std::size_t k = 0; k < p; ++k) A[j][k] = R[j][k];
        A[j][p] = A[p][j] = r[j];
    }
    A[p][p] = y_variance;
    std::vector<int> pivots(p);
    for (std::size_t j = 0; j < p; ++j) pivots[j] = static_cast<int>(j);
    A = sweep_operator(A, pivots);

    // A residual share that rounding pushed just below zero is an exact fit.
    double& residual = A[p][p];
    const double largest = matrix_max_abs(A);
    if (residual < 0.0 && std::fabs(residual / largest) <= 2.220446049250313e-14) residual = 0.0;
    r_square = 1.0 - residual;
    if (r_square < 0.0) r_square = 0.0;
    if (r_square > 1.0) r_square = 1.0;

    const double d = error_degrees_of_freedom(n, static_cast<int>(p));
    const double sigma = std::sqrt((1.0 - r_square) / d);
    beta.assign(p, 0.0);
    std_errors.assign(p, 0.0);
    t_values.assign(p, 0.0);
    p_values.assign(p, 0.0);
    for (std::size_t j = 0; j < p; ++j) {
        beta[j] = A[j][p];
        std_errors[j] = std::sqrt(A[j][j]) * sigma;
        if (std_errors[j] == 0.0) continue;  // an exact fit: t 0 and p 0
        t_values[j] = beta[j] / std_errors[j];
        p_values[j] = t_two_sided_p(t_values[j], d);
    }
    inverse.assign(p, std::vector<double>(p));
    for (std::size_t j = 0; j < p; ++j)
        for (std::size_t k = 0; k < p; ++k) inverse[j][k] = A[j][k];
}

void fit_linear_reg(const row_matrix& x, const std::vector<double>& y, const std::vector<double>& w,
                    const std::vector<double>& lambda, double& sum_weights, double& r_square,
                    std::vector<double>& x_means, std::vector<double>& x_stds, double& y_mean, double& y_std,
                    std::vector<double>& estimates, std::vector<double>& std_errors,
                    std::vector<double>& t_values, std::vector<double>& p_values) {
    int n = 0;
    row_matrix R;
    std::vector<double> r;
    weighted_cross_products(x, y, w, n, sum_weights, R, r, x_means, x_stds, y_mean, y_std);
    fit_linear_reg_on_cross_products(n, R, r, lambda, x_means, x_stds, y_mean, y_std, r_square, estimates,
                                     std_errors, t_values, p_values);
}

void fit_linear_reg_on_cross_products(int n, row_matrix& R, const std::vector<double>& r,
                                      const std::vector<double>& lambda, const std::vector<double>& x_means,
                                      const std::vector<double>& x_stds, double y_mean, double y_std,
                                      double& r_square, std::vector<double>& estimates,
                                      std::vector<double>& std_errors, std::vector<double>& t_values,
                                      std::vector<double>& p_values) {
    const std::size_t p = r.size();
    if (!lambda.empty()) {
        if (lambda.size() != p) throw velquor::error("ridge lambda vector size does not match the size of x");
        for (std::size_t j = 0; j < p; ++j) R[j][j] += lambda[j];
    }
    std::vector<double> beta, e, t, pv;
    row_matrix G;
    solve_reg_by_sweep(n, R, r, 1.0, r_square, beta, e, t, pv, G);

    // Back to the units of the data. A column is divided by the scale it was standardised with,
    // which is its spread except for a spread of 1e-8 or less: such a column (possible only
    // under ridge constants) keeps a finite estimate instead of a division by its zero spread.
    estimates.assign(p + 1, 0.0);
    std_errors.assign(p + 1, 0.0);
    t_values = t;
    p_values = pv;
    std::vector<double> g(p);
    double intercept = y_mean;
    for (std::size_t j = 0; j < p; ++j) {
        const double s = standardising_scale(x_stds[j]);
        estimates[j] = beta[j] * y_std / s;
        intercept -= beta[j] * x_means[j] * y_std / s;
        std_errors[j] = y_std * e[j] / s;
        g[j] = x_means[j] / s;
    }
    estimates[p] = intercept;

    double u = 1.0;
    for (std::size_t j = 0; j < p; ++j)
        for (std::size_t k = 0; k < p; ++k) u += g[j] * g[k] * G[j][k];
    const double d = error_degrees_of_freedom(n, static_cast<int>(p));
    u = u * (1.0 - r_square) / d;
    std_errors[p] = std::sqrt(u) * y_std;
    const double intercept_t = std::fabs(std_errors[p]) <= k_epsilon ? 0.0 : intercept / std_errors[p];
    t_values.push_back(intercept_t);
    p_values.push_back(t_two_sided_p(intercept_t, d));
}

}  // namespace velquor
