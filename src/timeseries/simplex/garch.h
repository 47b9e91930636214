// GARCH(1,1) by maximum likelihood: sigma2_0 is the sample variance of the returns (not
// centred), sigma2_t = alpha r_(t-1)^2 + omega + beta sigma2_(t-1).
#pragma once

#include <vector>

namespace velquor {

// The objective at the 1-based point [*, omega, alpha, beta]: the sum over t of
// ln(sigma2_t) + r_t^2 / sigma2_t (-2 log-likelihood less n ln 2 pi), or the penalty when a
// parameter is negative. aux is not read.
double garch_neg_log_likelihood(const std::vector<double>& returns, const std::vector<double>& point,
                                const std::vector<double>& aux);

// [minimum, omega, alpha, beta] from the start (omega0, alpha0, beta0); a search that does not
// converge throws "Not converge in searching parameters in garch".
std::vector<double> fit_garch(const std::vector<double>& returns, double omega0, double alpha0, double beta0);

}  // namespace velquor
