// The derivative-free minimiser of the time series: Nelder-Mead on a simplex of n + 1 vertices
// (reflection 1, expansion 2, contraction 0.5, shrink 0.5), at most 10000 steps.
#pragma once

#include <vector>

namespace velquor {

// An objective: data and aux are the caller's, handed through unchanged; point is 1-based
// (element 0 is not a parameter). Inadmissible points answer a large penalty, not a failure.
using nelder_mead_objective = double (*)(const std::vector<double>& data, const std::vector<double>& point,
                                         const std::vector<double>& aux);

// The penalty of the objectives for an inadmissible point: a tenth of the largest double.
constexpr double nelder_mead_penalty = 1.7976931348623158e307;

// Minimises from the 1-based start (n = start.size() - 1 parameters). Returns [0, best value,
// best coordinates 1..n]; converged tells whether the simplex met the test
// |f_best - f_worst| <= 1e-8 (|f_best| + |f_worst|) within the step limit. A NaN value ranks as
// +infinity (behind it, so a NaN vertex is replaced first) and never passes the test. Anything
// the objective throws passes through.
std::vector<double> nelder_mead_minimize(nelder_mead_objective objective, const std::vector<double>& data,
                                         const std::vector<double>& start, const std::vector<double>& aux,
                                         bool& converged);

}  // namespace velquor
