// Improved distributed hypercube sampling: n points in d dimensions whose coordinates are 1 to n,
// each value once in every dimension, placed one by one so that each new point's distance to its
// nearest placed neighbour comes closest to n^(1 - 1/d).
#pragma once

#include <cstdint>
#include <vector>

namespace velquor {

// The design's size checks: d * n, k * n and d * k * n in 64 bits. Throws when a table would
// not fit in memory's address range.
void check_hypercube_sizes(int dimension, int numbers, int duplication);

// Coordinate i of point j at j * dimension + i. dimension, numbers and duplication are at least 1.
// Every draw steps the seed; an unusable seed throws (see I4_UNIFORM_AB).
std::vector<int> improved_hypercube_sample(int dimension, int numbers, int duplication, int& seed);

}  // namespace velquor
