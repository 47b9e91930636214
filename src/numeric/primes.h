// Consecutive primes by trial division with the primes already found.
#pragma once

#include <cstdint>
#include <vector>

namespace velquor {

// Appends the smallest prime above the last one in primes (2 when it is empty) and returns it.
// primes must be empty or hold the consecutive primes from 2.
std::uint32_t append_next_prime(std::vector<std::uint32_t>& primes);

}  // namespace velquor
