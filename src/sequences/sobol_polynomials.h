// The primitive polynomials behind the Sobol sequence, one per dimension.
#pragma once

#include <cstdint>

namespace velquor {

constexpr unsigned sobol_max_dimension = 1111;

// Bit k of an entry is the coefficient of x^k; its degree is the position of the highest bit.
extern const std::uint64_t sobol_polynomials[sobol_max_dimension];

}  // namespace velquor
