/*
 * Partial least squares regression on standardised cross products. fit_pls_reg gets the weighted
 * cross products, means and deviations, refuses any x variable without spread, and runs fit_pls.
 * It then maps the coefficients back to the original units, with the intercept last. fit_pls
 * extracts k components by deflating a copy of R and the covariance vector with y, then solves a K
 * x K system for the coefficients and their R-square. fit_pls_reg_model adds the complete-record
 * check and the regression statistics.
 */
#include "models/regression/pls_reg.h"

#include <cmath>
#include <utility>

#include "core/error.h"
#include "matrix/gauss_jordan.h"
#include "models/regression/complete_records.h"
#include "models/regression/reg_stats.h"
#include "models/regression/weighted_least_squares.h"

namespace velquor {

namespace {

// A component whose norm or score variance is zero or not finite would divide by it and spread
// not-a-number values through every coefficient.
void require_usable_component(double value, int a) {
    if (value == 0.0 || !std::isfinite(value))
        throw velquor::error("Component " + std::to_string(a + 1) +
            " of the partial least squares fit has no covariance with y left: use fewer components (ncc)");
}

}  // namespace

void fit_pls(const row_matrix& R, const std::vector<double>& r, int k, std::vector<double>& b, double& r_square) {
    const std::size_t p = R.size();
    // A negative k turns into a huge unsigned value, so it fails the k ≤ p test as well.
    if ((p > 0 && R[0].size() != p) || r.size() != p || static_cast<unsigned>(k) > p)
        throw velquor::error("Data matrix or ncc are not conformable");
    const std::size_t K = static_cast<std::size_t>(k);
    row_matrix A = R;
    row_matrix W(K, std::vector<double>(p)), P(K, std::vector<double>(p));
    std::vector<double> q(p, 0.0);
    // The first weight vector is r itself; each later one is the covariance with y left after
    // deflation.
    if (K > 0) W[0] = r;
    for (std::size_t a = 0; a < K; ++a) {
        std::vector<double>& wa = W[a];
        std::vector<double>& pa = P[a];
        double s = 0.0;
        for (double v : wa) s += v * v;
        s = std::sqrt(s);
        require_usable_component(s, static_cast<int>(a));
        for (double& v : wa) v /= s;
        double t = 0.0;
        for (std::size_t i = 0; i < p; ++i) {
            double sum = 0.0;
            for (std::size_t j = 0; j < p; ++j) sum += A[i][j] * wa[j];
            pa[i] = sum;
            t += wa[i] * sum;
        }
        require_usable_component(t, static_cast<int>(a));
        for (double& v : pa) v /= t;
        // w_a is the current covariance vector divided by its norm s, so their inner product is s
        // and the y loading is s / t.
        q[a] = s / t;
        if (a + 1 < K) {
            for (std::size_t i = 0; i < p; ++i) {
                // Removes component a: the covariance vector becomes s (w_a - p_a), and A loses t
                // p_a p_aᵀ.
                W[a + 1][i] = (wa[i] - pa[i]) * s;
                for (std::size_t j = 0; j < p; ++j) A[i][j] -= t * pa[i] * pa[j];
            }
        }
    }
    row_matrix M(K, std::vector<double>(K));
    for (std::size_t a = 0; a < K; ++a)
        for (std::size_t c = 0; c < K; ++c) {
            double sum = 0.0;
            for (std::size_t i = 0; i < p; ++i) sum += P[a][i] * W[c][i];
            M[a][c] = sum;
        }
    // With no components the inverse is skipped, b stays all zero and R-square stays 0.
    const row_matrix Minv = K > 0 ? gauss_jordan_inverse(M) : row_matrix();
    std::vector<double> mq(K, 0.0);  // M⁻¹ q
    for (std::size_t a = 0; a < K; ++a)
        for (std::size_t c = 0; c < K; ++c) mq[a] += Minv[a][c] * q[c];
    b.assign(p, 0.0);
    for (std::size_t i = 0; i < p; ++i)
        for (std::size_t a = 0; a < K; ++a) b[i] += W[a][i] * mq[a];
    r_square = 0.0;
    for (std::size_t i = 0; i < p; ++i) {
        double quad = 0.0;
        // R-square on the standardised scale is 2 rᵀb - bᵀRb. For example, one x with R = [1], r =
        // [0.6] and k = 1 gives b = 0.6 and an R-square of 2·0.36 - 0.36 = 0.36.
        for (std::size_t j = 0; j < p; ++j) quad += R[i][j] * b[i] * b[j];
        r_square += 2.0 * r[i] * b[i] - quad;
    }
}

pls_reg_fit fit_pls_reg(const row_matrix& X, const std::vector<double>& y, const std::vector<double>& w, int ncc,
                        const std::vector<std::string>* x_names) {
    pls_reg_fit fit;
    cross_products c = weighted_cross_products(X, y, w);
    fit.sum_weights = c.sum_weights;
    fit.y_mean = c.y_mean;
    fit.y_std = c.y_std;
    const double y_mean = fit.y_mean, y_std = fit.y_std;
    const row_matrix& R = c.R;
    const std::vector<double>& r = c.r;
    const std::vector<double>& x_means = c.x_means;
    const std::vector<double>& x_stds = c.x_stds;
    std::vector<double> b;
    const std::size_t p = r.size();
    for (std::size_t j = 0; j < p; ++j) {
        // A zero or non-finite deviation would divide the coefficient below; the message names the
        // variable, or gives its 1-based number when there are no names.
        if (x_stds[j] != 0.0 && std::isfinite(x_stds[j])) continue;
        const std::string which = x_names && j < x_names->size() ? (*x_names)[j] : "number " + std::to_string(j + 1);
        throw velquor::error("x variable " + which +
                             " has no spread: partial least squares needs variation in every x variable");
    }
    fit_pls(R, r, ncc, b, fit.r_square);
    std::vector<double>& estimates = fit.estimates;
    estimates.assign(p + 1, 0.0);
    estimates[p] = y_mean;
    for (std::size_t j = 0; j < p; ++j) {
        // Back to the original units: y_std = 2, b = 0.5 and x_std = 4 give a slope of 0.25, and
        // the intercept loses 0.25 times that x mean.
        estimates[j] = y_std * b[j] / x_stds[j];
        estimates[p] -= x_means[j] * b[j] * y_std / x_stds[j];
    }
    return fit;
}

plsRegResult fit_pls_reg_model(const std::vector<std::string>& x_names, const row_matrix& X,
                               const std::vector<double>& y, const std::vector<double>& w, int ncc) {
    require_complete_records(X);
    plsRegResult model;
    pls_reg_fit fit = fit_pls_reg(X, y, w, ncc, &x_names);
    model.estimates = std::move(fit.estimates);
    const int p = static_cast<int>(X[0].size());
    // The p + 1 parameters count the intercept with the slopes.
    compute_reg_stats(static_cast<int>(X.size()), p + 1, fit.sum_weights, fit.r_square, fit.y_mean, fit.y_std,
                      model.stats);
    model.x_names = x_names;
    return model;
}

}  // namespace velquor
