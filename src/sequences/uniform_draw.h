// The Latin hypercube sampler's one source of randomness: Park and Miller's minimal standard
// generator (16807 modulo 2^31 - 1), whose whole state is the caller's seed.
#pragma once

#include <cstdint>

namespace velquor {

// "The seed cannot be used for Latin hypercube sampling; choose another seed"
extern const char* const unusable_seed_message;

// An integer between the smaller and the larger of a and b, both included. Steps the seed once.
// A seed of 0 (also what 2147483647 and -2147483647 step to) throws unusable_seed_message.
int I4_UNIFORM_AB(int a, int b, int& seed);

// A seed the sampler can use from a source of 32-bit seeds (the project's clock seed): taken as
// signed, drawn again while it is 0, 2147483647 or -2147483647, which Park and Miller's
// generator cannot leave.
int usable_clock_seed(std::uint32_t (*source)());

}  // namespace velquor
