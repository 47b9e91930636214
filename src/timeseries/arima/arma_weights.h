// Weights and autocovariances of the ARMA process
//   X(t) = phi_1 X(t-1) + ... + phi_p X(t-p) + e(t) + theta_1 e(t-1) + ... + theta_q e(t-q),
// e white noise of standard deviation sigma. No argument checks: the worksheet functions make them.
#pragma once

#include <vector>

namespace velquor {

// psi_1 .. psi_maxLag of X(t) = e(t) + psi_1 e(t-1) + ... (maxLag >= 0).
std::vector<double> arma_to_ma_weights(const std::vector<double>& ar, const std::vector<double>& ma, int maxLag);
// pi_1 .. pi_maxLag of X(t) = pi_1 X(t-1) + ... + e(t) (maxLag >= 0).
std::vector<double> arma_to_ar_weights(const std::vector<double>& ar, const std::vector<double>& ma, int maxLag);
// gamma(0) .. gamma(max(p, maxLag)) (maxLag >= 1): the first p + 1 from the pseudo-inverse of
// their linear system, so a unit root gives the minimum-norm solution; the rest by recursion.
std::vector<double> arma_acf(const std::vector<double>& ar, const std::vector<double>& ma, double sigma, int maxLag);

}  // namespace velquor
