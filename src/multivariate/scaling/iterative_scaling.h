// Iterative metric scaling ("Sammon's non-linear mapping" as registered): random start, then
// sweeps that move every ordered pair of points towards its target distance with a step that
// shrinks geometrically from 1 towards 0.01.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/row_matrix.h"

namespace velquor {

// D: n x n targets, taken as entered. Returns n x d coordinates whose columns have mean 0.
// A pair whose distance and scale term are both 0 (every target 0) does not move, so an
// all-zero D gives zero coordinates.
row_matrix mds_fit(const row_matrix& D, std::size_t d, int maxIteration, std::uint32_t seed);

// n x d values uniform(0, 1) x scale from the project's Mersenne twister (seed 0: a clock seed),
// row by row; then srand(seed) with the seed as given.
row_matrix mds_random_start(std::size_t n, std::size_t d, double scale, std::uint32_t seed);

// Shuffles order1, then order2, and visits every ordered pair (order1[a], order2[b]) of
// distinct points once, moving both points along their difference.
void mds_sweep(const row_matrix& D, double scale, std::vector<std::size_t>& order1, std::vector<std::size_t>& order2,
               double step, row_matrix& X);

// Fisher-Yates with rand: for i = n-1 down to 1, j = rand() mod (i + 1), exchange when j != i.
void random_permutation(std::vector<std::size_t>& order);

// sqrt of the sum of squared differences over the length of a.
double euclidean_distance(const std::vector<double>& a, const std::vector<double>& b);

}  // namespace velquor
