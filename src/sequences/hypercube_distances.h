// The sampler's distances: for one candidate, the smallest squared Euclidean distance to the
// placed points. Squares of integer differences are exact and summed in double, coordinate by
// coordinate; a root is monotone, so the nearest distance is the root of this smallest sum.
#pragma once

#include <cstddef>

namespace velquor {

// The general form: count placed points of d coordinates each, point by point.
double nearest_squared(const int* candidate, const int* placed, std::size_t count, std::size_t d);

// The same sums, added in the same order, from placed points held by dimension: coordinate i of
// point p at columns[i * n + p], points first to n - 1. One dimension at a time, so that the
// compiler can vectorise. Equal to the general form whenever every square is exact in double,
// that is for differences below 2^26. sums holds n - first entries.
double nearest_squared_by_dimension(const int* candidate, const double* columns, std::size_t n, std::size_t first,
                                    std::size_t d, double* sums);

}  // namespace velquor
