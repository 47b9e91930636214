// The worksheet functions of the sequences (declared with the frame beside each definition).
#pragma once

#include <cstdint>

#include "platform/xlw/CellMatrix.h"

namespace velquor {

CellMatrix Sobol_numbers(const CellMatrix& numbers, const CellMatrix& dimension);
CellMatrix Halton_numbers(const CellMatrix& numbers, const CellMatrix& dimension);
CellMatrix Latin_hypercube(const CellMatrix& numbers, const CellMatrix& dimension, const CellMatrix& seed,
                           const CellMatrix& symbol);

// A seed the sampler can use from a source of 32-bit seeds (the project's clock seed): taken as
// signed, drawn again while it is 0, 2147483647 or -2147483647, which Park and Miller's
// generator cannot leave.
int usable_clock_seed(std::uint32_t (*source)());

}  // namespace velquor
