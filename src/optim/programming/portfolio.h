// Portfolio models: the mean-variance efficient frontier and the Black-Litterman posterior.
#pragma once

#include <vector>

#include "core/row_matrix.h"

namespace velquor {

// One point of the frontier: its target return and, when a portfolio reaches it, the weights
// and their standard deviation sqrt(w'Sw).
struct frontier_point {
    double target = 0.0;
    bool solved = false;
    double stdev = 0.0;
    std::vector<double> weights;
};

// K points with targets evenly spaced from lo to hi (lo alone when K is 1), each the least
// variance portfolio under sum(w) = 1 and r.w = target. With negative weights allowed one
// bordered system serves every point; without them each point is a quadratic programme that
// may have no solution.
std::vector<frontier_point> efficient_frontier_points(const std::vector<double>& r, const row_matrix& S, double lo,
                                                      double hi, int K, bool negative_weights);

// The views' covariance Omega (as given, or derived from the confidence levels when empty),
// the posterior returns mu and covariance SigmaPost, and the prior and posterior weights.
struct black_litterman_result {
    row_matrix Omega;
    std::vector<double> mu;
    row_matrix SigmaPost;
    std::vector<double> wPrior;
    std::vector<double> wPost;
};

// Pi: prior returns; Sigma: their covariance; P (views x assets) and Q: the views; levels:
// each view's confidence; delta: risk aversion; t: tau.
black_litterman_result black_litterman_fit(const std::vector<double>& Pi, const row_matrix& Sigma, const row_matrix& P,
                                           const std::vector<double>& Q, row_matrix Omega,
                                           const std::vector<double>& levels, double delta, double t);

}  // namespace velquor
