// Series for the diagnostics tests: cell columns under a header, and seeded series whose
// reference values were computed once by an independent package from the same numbers.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/xlw/CellMatrix.h"

inline const CellMatrix left_out(1, 1);
inline CellMatrix one(const CellValue& v) { return CellMatrix(v); }

// A column: the header "x", then the values.
inline CellMatrix column_of(const std::vector<double>& values, const char* header = "x") {
    CellMatrix x(values.size() + 1, 1);
    x(0, 0) = header;
    for (std::size_t r = 0; r < values.size(); ++r) x(r + 1, 0) = values[r];
    return x;
}
inline CellMatrix series(std::initializer_list<double> values) { return column_of(std::vector<double>(values)); }

// Uniforms on [0, 1) from a 64-bit LCG (Knuth's MMIX constants), 53 bits each: simple enough
// that the reference computation repeats the same numbers exactly.
class lcg_uniforms {
public:
    explicit lcg_uniforms(std::uint64_t seed) : state_(seed) {}
    double next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state_ >> 11) * 0x1p-53;
    }

private:
    std::uint64_t state_;
};

// x_t = phi x_(t-1) + (u_t - 0.5), x_(-1) = 0.
inline std::vector<double> ar1_series(std::uint64_t seed, std::size_t n, double phi) {
    lcg_uniforms u(seed);
    std::vector<double> x(n);
    double previous = 0.0;
    for (double& v : x) v = previous = phi * previous + (u.next() - 0.5);
    return x;
}
