#include "sequences/uniform_draw.h"

#include <cmath>
#include <cstdint>
#include <iostream>
#include <utility>

#include "core/error.h"

namespace velquor {

const char* const unusable_seed_message = "The seed cannot be used for Latin hypercube sampling; choose another seed";

int I4_UNIFORM_AB(int a, int b, int& seed) {
    if (seed == 0) {
        std::cerr << "\nI4_UNIFORM_AB - Fatal error!\n  Input value of SEED = 0.\n";
        throw velquor::error(unusable_seed_message);
    }
    if (b < a) std::swap(a, b);

    // Schrage's step: the exact difference lies strictly inside the 32-bit range.
    const std::int32_t h = seed / 127773;
    std::int64_t next = 16807 * static_cast<std::int64_t>(seed) - 2147483647 * static_cast<std::int64_t>(h);
    if (next < 0) next += 2147483647;
    seed = static_cast<int>(next);

    // The single-precision roundings are part of the published draw.
    const float r = static_cast<float>(static_cast<double>(static_cast<float>(seed)) * 4.656612875e-10);
    const double low = static_cast<double>(static_cast<float>(a)) - 0.5;
    const double high = static_cast<double>(static_cast<float>(b)) + 0.5;
    const float v = static_cast<float>((1.0 - r) * low + static_cast<double>(r) * high);

    // Half away from zero, exactly (v + 0.5 is exact in double); clamped before the conversion.
    const double rounded = v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5);
    if (rounded < a) return a;
    if (rounded > b) return b;
    return static_cast<int>(rounded);
}

namespace {

bool unusable_seed(int seed) { return seed == 0 || seed == 2147483647 || seed == -2147483647; }

}  // namespace

int usable_clock_seed(std::uint32_t (*source)()) {
    int seed;
    do {
        seed = static_cast<std::int32_t>(source());
    } while (unusable_seed(seed));
    return seed;
}

}  // namespace velquor
