// Simple moving averages of a plain series.
#pragma once

#include <cstddef>
#include <vector>

namespace velquor {

// One average per window of n consecutive values, N - n + 1 in all (1 <= n <= N). Each window
// is summed afresh in increasing index, so no rounding is carried from one window to the next.
std::vector<double> simple_moving_average(const std::vector<double>& x, std::size_t n);

}  // namespace velquor
