// Tanh-sinh (double-exponential) quadrature over [d - c, d + c] from a fixed node table: a
// first level and at most six refinements, each halving the step.
#pragma once

#include <functional>

namespace velquor {

// Stops after a refinement (from the second on) whose change is exactly 0, or whose error
// estimate falls below 0.1 * tolerance * c (the change squared when the last two changes
// converge quadratically, else the change); else after the sixth. Never fails: a NaN or an
// infinity of f passes into the result. `evaluations` receives the number of calls of f and
// `error_estimate` the last estimate times c.
double double_exponential_quadrature(const std::function<double(double)>& f, double c, double d, double tolerance,
                                     int& evaluations, double& error_estimate);

}  // namespace velquor
