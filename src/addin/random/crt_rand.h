// The C runtime's rand and srand as the Windows runtime defines them, so that a documented seed
// gives the same stream on every machine: state = state * 214013 + 2531011 (32 bits), each value
// (state >> 16) & 0x7FFF. glibc's own rand is never used for a documented draw.
#pragma once

#include <cstdint>

namespace velquor {

constexpr int vq_rand_max = 32767;

// Sets the process-wide state (unlocked: worksheet functions run one at a time).
void vq_srand(std::uint32_t seed);
// The next value, 0 ... vq_rand_max.
int vq_rand();

}  // namespace velquor
