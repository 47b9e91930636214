/*
 * Extends a gapless prime list by trial division. Each candidate above the last prime is divided
 * only by listed primes up to its square root, which suffices because every smaller prime is
 * already listed.
 */
#include "sequences/halton_bases.h"

namespace velquor {

std::uint32_t next_halton_base(std::vector<std::uint32_t>& primes) {
    if (primes.empty()) {
        primes.push_back(2);
        return 2;
    }
    for (std::uint32_t candidate = primes.back() + 1;; ++candidate) {
        bool prime = true;
        for (std::uint32_t p : primes) {
            if (static_cast<std::uint64_t>(p) * p > candidate) break;
            if (candidate % p == 0) {
                prime = false;
                break;
            }
        }
        if (prime) {
            primes.push_back(candidate);
            return candidate;
        }
    }
}

}  // namespace velquor
