/*
 * Fits a weighted logistic regression by Newton's method with Wald tests on the coefficients.
 * logistic_loglik gives the log-likelihood, gradient and Hessian for coefficients that keep the
 * intercept last. newton_maximize standardizes the columns, iterates with step halving, then maps
 * coefficients and Hessian back to raw units. fit_logistic_reg tallies event weights and starts
 * the intercept at the base-rate log odds. It then runs the maximization and turns the final
 * Hessian into standard errors, chi-squares and p-values.
 */
#include "models/regression/logistic_estimation.h"

#include <cmath>
#include <iostream>

#include "core/error.h"
#include "matrix/pinv.h"
#include "models/regression/logistic_standardize.h"
#include "numeric/special_functions.h"

namespace velquor {

namespace {

// The double machine epsilon is used as the floor inside the logarithm and as the fallback
// argument.
const double k_epsilon = 2.220446049250313e-16;
const int k_itmax = 100;

// Arguments within epsilon of zero are replaced by epsilon, so mu rounding to 0 or 1 gives a large
// finite penalty instead of log(0).
double guarded_log(double v) { return std::log(std::fabs(v) <= k_epsilon ? k_epsilon : v); }

bool square_of(const row_matrix& m, std::size_t p) {
    if (m.size() != p) return false;
    for (const auto& row : m)
        if (row.size() != p) return false;
    return true;
}

// Writes the message to standard output before throwing it as a velquor::error.
[[noreturn]] void fail_printed(const char* message) {
    std::cout << message << std::endl;
    throw velquor::error(message);
}

}  // namespace

void logistic_loglik(const row_matrix& X, const std::vector<double>& y, const std::vector<double>& w,
                     const std::vector<double>& beta, double& loglik, std::vector<double>& gradient,
                     row_matrix& hessian) {
    const std::size_t n = X.size(), p = beta.size();
    // X must have p - 1 columns because the intercept coefficient, beta[q], has no column.
    bool ok = p >= 1 && y.size() == n && w.size() == n && gradient.size() == p && square_of(hessian, p);
    for (std::size_t i = 0; ok && i < n; ++i) ok = X[i].size() == p - 1;
    if (!ok) fail_printed("data matrix is not conformable");

    const std::size_t q = p - 1;
    loglik = 0.0;
    std::fill(gradient.begin(), gradient.end(), 0.0);
    for (auto& row : hessian) std::fill(row.begin(), row.end(), 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        const double* x = X[i].data();
        // The linear predictor starts from the intercept; for example, beta = (0.5, -1) and x = 2
        // give eta = 0.
        double eta = beta[q];
        for (std::size_t j = 0; j < q; ++j) eta += x[j] * beta[j];
        const double mu = 1.0 / (std::exp(-eta) + 1.0);
        loglik += w[i] * ((1.0 - y[i]) * guarded_log(1.0 - mu) + y[i] * guarded_log(mu));
        const double r = (y[i] - mu) * w[i];
        // Only the upper triangle of the first q rows is accumulated, plus column q and the
        // corner. For y = 1, mu = 0.5 and w = 1 the row adds r = 0.5 to the gradient and subtracts
        // v = 0.25 times the products from the Hessian.
        const double v = mu * w[i] * (1.0 - mu);
        for (std::size_t j = 0; j < q; ++j) {
            gradient[j] += r * x[j];
            const double vx = v * x[j];
            double* h = hessian[j].data();
            for (std::size_t l = j; l < q; ++l) h[l] -= vx * x[l];
            h[q] -= vx;
        }
        gradient[q] += r;
        hessian[q][q] -= v;
    }
    // Mirrors the upper triangle into the lower one so that the Hessian is fully symmetric for the
    // inverse.
    for (std::size_t r = 1; r < p; ++r)
        for (std::size_t c = 0; c < r; ++c) hessian[r][c] = hessian[c][r];
}

void newton_maximize(const row_matrix& X, const std::vector<double>& y, const std::vector<double>& w,
                     std::vector<double>& beta, double& loglik, std::vector<double>& gradient, row_matrix& hessian) {
    const std::size_t n = X.size(), p = beta.size();
    bool ok = p >= 1 && y.size() == n && w.size() == n && gradient.size() == p && hessian.size() == p &&
              hessian[0].size() == p;
    for (std::size_t i = 0; ok && i < n; ++i) ok = X[i].size() == p - 1;
    if (!ok) fail_printed("data or coefficient matrix are not conformable");
    // The Hessian is reallocated to p by p zeros; its incoming values are not used.
    for (auto& row : hessian) row.assign(p, 0.0);

    row_matrix Z = X;
    std::int32_t records = 0;
    double sum_weights = 0.0;
    std::vector<double> m, s;
    // Iterates on a standardized copy; m and s are returned for the back-transformation at the
    // end, which treats each column of Z as (x - m) / s.
    standardize_columns(Z, w, records, sum_weights, m, s);

    logistic_loglik(Z, y, w, beta, loglik, gradient, hessian);
    std::vector<double> d(p), trial(p);
    for (int iteration = 0;;) {
        const double previous = loglik;
        // The Hessian is negative definite near a maximum, so beta - H^-1 g moves uphill. The
        // pseudo-inverse still gives a step when the Hessian is singular.
        const row_matrix inverse = moore_penrose_inverse(hessian);
        for (std::size_t j = 0; j < p; ++j) {
            double sum = 0.0;
            for (std::size_t l = 0; l < p; ++l) sum += inverse[j][l] * gradient[l];
            d[j] = sum;
        }
        // Halve until the likelihood is no lower; an equal value or NaN ends the halving, and
        // a step that has shrunk to nothing gives back the previous value.
        double t = 1.0;
        do {
            for (std::size_t j = 0; j < p; ++j) trial[j] = beta[j] - t * d[j];
            logistic_loglik(Z, y, w, trial, loglik, gradient, hessian);
            t *= 0.5;
        } while (previous > loglik);
        // After the halving loop, gradient and Hessian belong to this trial point, so the
        // convergence test and the next step use them.
        beta = trial;
        double gd = 0.0;
        for (std::size_t j = 0; j < p; ++j) gd += gradient[j] * d[j];
        // Stops when the predicted gain g·d is tiny relative to |loglik|; the 1e-6 keeps the ratio
        // finite when loglik is 0.
        if (std::fabs(gd) / (std::fabs(loglik) + 1e-6) < 1e-8) break;
        // Throws after 100 Newton steps without meeting the tolerance.
        if (++iteration >= k_itmax) throw velquor::error("Not converge after ITMAX in newton");
    }

    // Back to the units of X: beta_i = b_i / s_i, the intercept takes the centring, and
    // H = A' G A for the map A from raw to standardised coefficients.
    const std::size_t q = p - 1;
    // G keeps the standardized Hessian while its entries are replaced in place; each raw entry
    // needs several entries of G.
    const row_matrix G = hessian;
    hessian[q][q] = G[q][q];
    for (std::size_t i = 0; i < q; ++i) {
        beta[i] /= s[i];
        beta[q] -= m[i] * beta[i];
        hessian[i][q] = s[i] * G[i][q] + m[i] * G[q][q];
        hessian[q][i] = hessian[i][q];
        for (std::size_t l = 0; l <= i; ++l)
            hessian[i][l] = s[l] * m[i] * G[q][l] + m[l] * m[i] * G[q][q] + m[l] * s[i] * G[i][q] +
                            s[l] * s[i] * G[i][l];
    }
    // Only the lower triangle and column q were written above, so the upper triangle of the first
    // q rows is mirrored from it.
    for (std::size_t r = 0; r < q; ++r)
        for (std::size_t c = r + 1; c < q; ++c) hessian[r][c] = hessian[c][r];
}

void logistic_wald_tests(const std::vector<double>& estimates, const row_matrix& hessian,
                         std::vector<double>& stdErrors, std::vector<double>& chiSquares,
                         std::vector<double>& pValues) {
    const row_matrix V = moore_penrose_inverse(hessian);
    stdErrors.resize(V.size());
    chiSquares.resize(V.size());
    pValues.resize(V.size());
    for (std::size_t i = 0; i < V.size(); ++i) {
        // At a maximum the inverse Hessian has negative diagonal entries, so its negation is the
        // variance.
        stdErrors[i] = std::sqrt(-V[i][i]);
        const double z = estimates[i] / stdErrors[i];
        chiSquares[i] = z * z;
        // This is the upper tail of a chi-square with one degree of freedom, through the
        // regularized incomplete gamma function with a = 0.5.
        pValues[i] = 1.0 - gammp(0.5, 0.5 * chiSquares[i]);
    }
}

logistic_base_rate logistic_intercept_only(const std::vector<double>& y, const std::vector<double>& w) {
    double W = 0.0, Y = 0.0;
    for (std::size_t i = 0; i < y.size(); ++i) {
        W += w[i];
        Y += y[i] * w[i];
    }
    // Gives the weighted event rate and its log odds and log-likelihood. For W = 10 and Y = 4 the
    // log odds are log(4/6) and the log-likelihood is 6 log 0.6 + 4 log 0.4.
    const double rate = Y / W;
    return {std::log(Y / (W - Y)), std::log(1.0 - rate) * (W - Y) + std::log(rate) * Y};
}

logistic_fit fit_logistic_reg(const row_matrix& X, const std::vector<double>& y, const std::vector<double>& w) {
    // Checked before reading X[0].size(), which needs at least one row.
    if (X.empty()) throw velquor::error("Number of non-missing records in input data is 0");
    const std::size_t p = X[0].size() + 1;
    logistic_fit fit;
    for (std::size_t i = 0; i < y.size(); ++i) {
        // y below 0.5 counts as a non-event and anything else as an event, so non-binary y is
        // split at 0.5.
        if (y[i] < 0.5) {
            fit.weight_non_events += w[i];
        } else {
            fit.weight_events += w[i];
            ++fit.num_events;
        }
    }
    const logistic_base_rate base = logistic_intercept_only(y, w);
    std::vector<double> beta(p, 0.0), gradient(p, 0.0);
    // Other coefficients start at 0, so the starting point is the intercept-only model whose
    // log-likelihood becomes loglik_null.
    beta[p - 1] = base.log_odds;
    row_matrix hessian(p, std::vector<double>(p, 0.0));
    newton_maximize(X, y, w, beta, fit.loglik, gradient, hessian);
    fit.loglik_null = base.loglik;
    fit.estimates = beta;
    logistic_wald_tests(fit.estimates, hessian, fit.std_errors, fit.chi_squares, fit.p_values);
    return fit;
}

}  // namespace velquor
