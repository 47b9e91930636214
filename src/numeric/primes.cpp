#include "numeric/primes.h"

#include <cmath>

namespace velquor {

std::uint32_t append_next_prime(std::vector<std::uint32_t>& primes) {
    if (primes.empty()) {
        primes.push_back(2);
        return 2;
    }
    for (std::uint32_t x = primes.back() + 1;; ++x) {
        const auto s = static_cast<std::uint32_t>(std::sqrt(static_cast<double>(x)));
        // A listed prime above the root always comes before the list ends (Bertrand).
        for (std::uint32_t p : primes) {
            if (x % p == 0) break;
            if (p > s) {
                primes.push_back(x);
                return x;
            }
        }
    }
}

}  // namespace velquor
