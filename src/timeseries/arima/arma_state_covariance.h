// The stationary covariance P of the state of an ARMA process in state-space form
//   s(t+1) = F s(t) + G e(t+1),  X(t) = s_0(t),  m = max(p, q + 1),
// from P = F P F' + sigma^2 G G' solved as one linear system of order m^2:
// vec(P) = (I - F (x) F)^-1 vec(Q) with the Gauss-Jordan inverse.
#pragma once

#include <cstddef>
#include <vector>

#include "matrix/matrix_c.h"

namespace velquor {

// The largest m whose system is refused by nothing: its m^4 doubles, the elimination's work
// copy twice as wide and the inverse stay within 4 GB.
constexpr std::size_t max_state_dimension = 107;

// "The orders of ar and ma are too large: max(p, q + 1) must be at most 107"
extern const char* const state_dimension_message;

// P, m x m. A system whose pivot falls to 2.220446049250313e-16 or below (a unit root) throws
// "matrix singular in inverse matrix"; m above max_state_dimension throws state_dimension_message.
matrix_c solve_arma_autocovariances(const std::vector<double>& ar, const std::vector<double>& ma, double sigma);

}  // namespace velquor
