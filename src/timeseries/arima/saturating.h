// Lengths and row counts formed from user integers: a + b and a * b held at the largest 64-bit
// value instead of wrapping, so that a length past it is past every series and every table.
#pragma once

#include <cstdint>

namespace velquor {

inline std::uint64_t saturating_sum(std::uint64_t a, std::uint64_t b) {
    std::uint64_t r;
    return __builtin_add_overflow(a, b, &r) ? UINT64_MAX : r;
}

inline std::uint64_t saturating_product(std::uint64_t a, std::uint64_t b) {
    std::uint64_t r;
    return __builtin_mul_overflow(a, b, &r) ? UINT64_MAX : r;
}

}  // namespace velquor
