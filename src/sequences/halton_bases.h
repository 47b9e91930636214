// The prime bases of the Halton coordinates.
#pragma once

#include <cstdint>
#include <vector>

namespace velquor {

// primes: empty or 2, 3, 5, ... without gaps. Appends the next prime and returns it.
// The one place where the Halton generator meets the prime-number service of the numerical
// subsystem; until that service is built, trial division by the listed primes stands in here.
std::uint32_t next_halton_base(std::vector<std::uint32_t>& primes);

}  // namespace velquor
