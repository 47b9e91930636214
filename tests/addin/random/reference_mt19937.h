// MT19937 written out from its published definition (single-seed start, tempering), to check
// the project's generator and replay the draws of functions that use it.
#pragma once

#include <cstdint>

class reference_mt19937 {
public:
    explicit reference_mt19937(std::uint32_t seed) {
        state_[0] = seed;
        for (int i = 1; i < n; ++i)
            state_[i] = 1812433253u * (state_[i - 1] ^ (state_[i - 1] >> 30)) + static_cast<std::uint32_t>(i);
        index_ = n;
    }

    std::uint32_t next() {
        if (index_ >= n) twist();
        std::uint32_t y = state_[index_++];
        y ^= y >> 11;
        y ^= (y << 7) & 0x9d2c5680u;
        y ^= (y << 15) & 0xefc60000u;
        y ^= y >> 18;
        return y;
    }

    double next_uniform() { return (next() + 0.5) / 4294967296.0; }

private:
    static constexpr int n = 624, m = 397;

    void twist() {
        for (int i = 0; i < n; ++i) {
            const std::uint32_t y = (state_[i] & 0x80000000u) | (state_[(i + 1) % n] & 0x7fffffffu);
            state_[i] = state_[(i + m) % n] ^ (y >> 1) ^ ((y & 1u) ? 0x9908b0dfu : 0u);
        }
        index_ = 0;
    }

    std::uint32_t state_[n];
    int index_;
};
