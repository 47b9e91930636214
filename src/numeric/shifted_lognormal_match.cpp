// Distributions matched to moments: the shifted lognormal of three moments, the Cornish-Fisher
// percentile of a skewness and an excess kurtosis.
#include "numeric/shifted_lognormal_match.h"

#include <cmath>

#include "numeric/polynomials.h"

namespace velquor {

void sln_three_moment_match(double m1, double m2, double m3, double& mu, double& sigma, double& shift) {
    const double v = m2 - m1 * m1;
    const double mu3 = m3 - 3.0 * m2 * m1 + 2.0 * m1 * m1 * m1;
    const double w = cardano_root(-3.0, -mu3 * mu3 / v / v / v);
    sigma = std::sqrt(std::log(w - 2.0));
    mu = std::sqrt(v / (w - 3.0));
    shift = m1 - mu;
}

double cornish_fisher_percentile(double z, double skewness, double kurtosis) {
    const double s = skewness, k = kurtosis;
    return z + (z * z - 1) * s / 6 + (z * z * z - 3 * z) * k / 24 - (2 * z * z * z - 5 * z) * (s * s) / 36;
}

}  // namespace velquor
