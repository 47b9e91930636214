/*
 * Generates Halton points one index at a time. halton_next bumps the counter, grows the prime list
 * until base d is the (d + 1)-th prime, and overwrites the state's point buffer in place, so that
 * buffer must hold dimension entries before the first call. halton_numbers appends a copy of each
 * returned point.
 */
#include "sequences/halton.h"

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

const std::vector<double>& halton_next(haltonState& state) {
    ++state.counter;
    for (std::uint32_t d = 0; d < state.dimension; ++d) {
        while (state.primes.size() <= d) next_halton_base(state.primes);
        const std::uint32_t b = state.primes[d];
        // Lowest digit first, each weight by one more division: the published values exactly.
        double f = 1.0, r = 0.0;
        // Example: counter 6 in base 2 has digits 0, 1, 1 from the lowest, so r = 0/2 + 1/4 + 1/8
        // = 0.375.
        for (std::uint32_t i = state.counter; i != 0; i /= b) {
            f = f / b;
            r = r + (i % b) * f;
        }
        state.point[d] = r;
    }
    return state.point;
}

void halton_numbers(std::uint32_t numbers, std::uint32_t dimension, row_matrix& points) {
    points.clear();
    points.reserve(numbers);
    haltonState state;
    state.dimension = dimension;
    state.point.assign(dimension, 0.0);
    for (std::uint32_t k = 0; k < numbers; ++k) points.push_back(halton_next(state));
}

}  // namespace velquor
