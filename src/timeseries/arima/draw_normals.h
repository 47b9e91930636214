// Normal draws for every simulation of the time series (ARIMA and SARIMA paths, stochastic
// processes): one seeded Mersenne twister per call, so a positive seed repeats its draws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velquor {

// n draws of mean + sd Z. Each takes two generator outputs y1, y2 in turn, u = (y + 0.5) / 2^32,
// and keeps only the cosine half of the Box-Muller pair:
//   ((sqrt(-2 ln u1) sd) cos(6.28318530717958 u2)) + mean.
// A seed of 0 takes a fresh seed from the clock (see addin/random/mersenne_twister.h).
std::vector<double> draw_normals(std::size_t n, double mean, double sd, std::uint32_t seed);

}  // namespace velquor
