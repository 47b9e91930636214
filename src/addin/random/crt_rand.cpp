#include "addin/random/crt_rand.h"

namespace velquor {

namespace {
// The runtime starts as if srand(1) had been called.
std::uint32_t rand_state = 1;
}  // namespace

void vq_srand(std::uint32_t seed) { rand_state = seed; }

int vq_rand() {
    rand_state = rand_state * 214013u + 2531011u;
    return static_cast<int>((rand_state >> 16) & 0x7FFFu);
}

}  // namespace velquor
