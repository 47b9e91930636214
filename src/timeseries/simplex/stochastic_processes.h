// Normal, lognormal and shifted lognormal processes at unit time steps: maximum-likelihood fits
// of an observed path and simulated paths. With e_t ~ N(0, sigma^2):
//   N    x_(t+1) = mu + x_t + e_t
//   LN   x_(t+1) = exp((mu - sigma^2 / 2) + e_t) x_t
//   SLN  x_(t+1) = exp((mu - sigma^2 / 2) + e_t) (shift + x_t) - shift
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace velquor {

// A process name upper-cased (a to z only, no trimming) with a long name replaced by its code:
// "N", "LN" or "SLN"; an empty text for anything else.
std::string process_code(const std::string& name);

// Each fit gives mu, sigma and m2ll, the -2 log-likelihood; a path of one value gives zeros.
void fit_normal_process(const std::vector<double>& path, double& mu, double& sigma, double& m2ll);
// Throws "The input values for lognormal process must be positive" for a value <= 0.
void fit_lognormal_process(const std::vector<double>& path, double& mu, double& sigma, double& m2ll);
// The minimiser's objective over the shift (point[1]): the lognormal m2ll of path + shift, or
// the penalty when the smallest shifted value lies less than 1e-8 of the range above 0.
double shifted_lognormal_objective(const std::vector<double>& path, const std::vector<double>& point,
                                   const std::vector<double>& aux);
// Throws "Not converge in searching parameters in shifted lognormal process" when the shift
// search does not converge.
void fit_shifted_lognormal_process(const std::vector<double>& path, double& mu, double& sigma, double& shift,
                                   double& m2ll);

// numPoints values from initialValue, with numPoints - 1 draws of draw_normals (seed 0: clock).
std::vector<double> simulate_stochastic_process(const std::string& code, std::size_t numPoints, double initialValue,
                                                double mu, double sigma, double shift, std::uint32_t seed);

}  // namespace velquor
