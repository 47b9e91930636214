// The published initial direction numbers of the Sobol sequence (defined in its own, data-only
// translation unit).
#pragma once

#include <cstdint>

#include "sequences/sobol_polynomials.h"

namespace velquor {

constexpr unsigned sobol_max_degree = 13;

// Row d: the values of columns 0 to m - 1 (m the degree of sobol_polynomials[d], row 0 one 1),
// then zeros. The value in column j is odd and below 2^(j+1).
extern const std::uint16_t sobol_initial_values[sobol_max_dimension][sobol_max_degree];

}  // namespace velquor
