// Maximum-likelihood estimation of a binary logistic regression: the weighted log-likelihood
// with its derivatives, Newton-Raphson with step halving on standardised columns, and the fit
// driver with Wald tests. Coefficient vectors hold one slope per column of X, then the
// intercept last.
#pragma once

#include <cstdint>
#include <vector>

#include "core/row_matrix.h"

namespace velquor {

// Log-likelihood, gradient and Hessian at beta (p = k + 1 entries) for X (n x k), y coded 0/1
// and weights w. The Hessian must come as p rows of p entries. Sizes that disagree print and
// throw "data matrix is not conformable". Logarithms of probabilities within 2.22e-16 of 0 or
// 1 take log(2.22e-16), so the value stays finite.
void logistic_loglik(const row_matrix& X, const std::vector<double>& y, const std::vector<double>& w,
                     const std::vector<double>& beta, double& loglik, std::vector<double>& gradient,
                     row_matrix& hessian);

// Maximises logistic_loglik from the start values in beta (taken on the standardised scale)
// and returns beta, the log-likelihood and the Hessian on the raw scale of X. gradient is
// working storage. Sizes that disagree print and throw "data or coefficient matrix are not
// conformable"; 100 steps without convergence throw "Not converge after ITMAX in newton".
void newton_maximize(const row_matrix& X, const std::vector<double>& y, const std::vector<double>& w,
                     std::vector<double>& beta, double& loglik, std::vector<double>& gradient, row_matrix& hessian);

// The Wald statistics of estimates from the raw-scale Hessian: standard errors sqrt(-V_ii) of
// V = pinv(H), chi-squares (b / se)² and their one-degree-of-freedom p values.
void logistic_wald_tests(const std::vector<double>& estimates, const row_matrix& hessian,
                         std::vector<double>& stdErrors, std::vector<double>& chiSquares,
                         std::vector<double>& pValues);

// The weighted log-odds of the event and the intercept-only log-likelihood.
struct logistic_base_rate {
    double log_odds = 0.0;
    double loglik = 0.0;
};
logistic_base_rate logistic_intercept_only(const std::vector<double>& y, const std::vector<double>& w);

// A fitted logistic regression: the event count and the weights of both classes, the
// intercept-only and final log-likelihoods, the estimates and their Wald statistics.
struct logistic_fit {
    std::int32_t num_events = 0;
    double weight_non_events = 0.0, weight_events = 0.0;
    double loglik_null = 0.0, loglik = 0.0;
    std::vector<double> estimates, std_errors, chi_squares, p_values;
};

// Fits from zero slopes and the log-odds intercept. X must hold at least one row (else throws
// "Number of non-missing records in input data is 0").
logistic_fit fit_logistic_reg(const row_matrix& X, const std::vector<double>& y, const std::vector<double>& w);

}  // namespace velquor
