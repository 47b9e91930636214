// Halton points: coordinate d of point k is the radical inverse of k in the (d + 1)-th prime.
#pragma once

#include <cstdint>
#include <vector>

#include "core/row_matrix.h"

namespace velquor {

struct haltonState {
    std::uint32_t dimension = 0;
    std::uint32_t counter = 0;          // index of the latest point; 0 before the first
    std::vector<double> point;          // the latest point
    std::vector<std::uint32_t> primes;  // the bases, grown on the first point
};

// Advances the counter and recomputes every coordinate for it.
const std::vector<double>& halton_next(haltonState& state);

// Empties points, then appends the points of indices 1 to numbers, dimension coordinates each.
void halton_numbers(std::uint32_t numbers, std::uint32_t dimension, row_matrix& points);

}  // namespace velquor
