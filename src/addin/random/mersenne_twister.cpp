/*
 * Seeds each generator from its given seed or, for 0, from one process-wide generator started from
 * both clocks. Each clock-seeded generator therefore takes the next output of that generator, so
 * two made in the same tick still differ.
 */
#include "addin/random/mersenne_twister.h"

#include <chrono>

namespace velquor {

std::uint32_t clock_seed() {
    // Process-wide and unlocked: worksheet functions are called one at a time.
    static std::mt19937 seeds = [] {
        const auto now = std::chrono::system_clock::now().time_since_epoch().count();
        const auto tick = std::chrono::steady_clock::now().time_since_epoch().count();
        // Each 64-bit clock count goes in as its low and high 32 bits.
        std::seed_seq mix{static_cast<std::uint32_t>(now), static_cast<std::uint32_t>(now >> 32),
                          static_cast<std::uint32_t>(tick), static_cast<std::uint32_t>(tick >> 32)};
        return std::mt19937(mix);
    }();
    return static_cast<std::uint32_t>(seeds());
}

// seed_ is declared before engine_, so it is set first and the engine gets the resolved seed.
mersenne_twister::mersenne_twister(std::uint32_t seed) : seed_(seed != 0 ? seed : clock_seed()), engine_(seed_) {}

}  // namespace velquor
