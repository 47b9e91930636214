#pragma once

namespace velquor {

// The shifted lognormal Shift + Y whose first three non-central moments are m1, m2, m3:
// Mu the mean of Y, Sigma the standard deviation of ln Y.
void sln_three_moment_match(double m1, double m2, double m3, double& mu, double& sigma, double& shift);
// The Cornish-Fisher percentile around the Gaussian variate z, with the terms up to the second
// order in the skewness and the excess kurtosis.
double cornish_fisher_percentile(double z, double skewness, double kurtosis);

}  // namespace velquor
