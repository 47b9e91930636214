// The project's one Mersenne twister (MT19937): every function documented to draw from a
// Mersenne twister uses it, so that a positive seed gives the same stream on every machine.
#pragma once

#include <cstdint>
#include <random>

namespace velquor {

class mersenne_twister {
public:
    // Seeded by the reference single-seed routine; a seed of 0 takes a seed from the clock.
    explicit mersenne_twister(std::uint32_t seed);

    // The generator's next 32-bit output.
    std::uint32_t next_int32() { return static_cast<std::uint32_t>(engine_()); }
    // (y + 0.5) / 2^32 for the next output y: strictly between 0 and 1.
    double next_uniform() { return (static_cast<double>(next_int32()) + 0.5) / 4294967296.0; }

    // The seed actually used (the clock's when 0 was asked for).
    std::uint32_t seed() const { return seed_; }

private:
    std::uint32_t seed_;
    std::mt19937 engine_;
};

// A fresh seed for each call, from a process-wide generator started from the clock, so that
// two clock-seeded generators made in the same clock tick still differ.
std::uint32_t clock_seed();

}  // namespace velquor
