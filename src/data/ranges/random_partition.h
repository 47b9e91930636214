// Random partition of data rows into parts of given proportions: each row takes one uniform
// draw, in row order, and belongs to the part whose interval (lower, upper] holds it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velquor {

struct partition_interval {
    double lower;
    double upper;
};

// At least 2 proportions, adding up to 1 in order; single ones are not tested.
void check_proportions(const std::vector<double>& proportions);
// Checks the 1-based part against the proportions and gives its interval: the sum of the
// proportions before it, and that sum plus its own.
partition_interval partition_bounds(const std::vector<double>& proportions, int part);

// The 0-based rows among `row_count` whose draw falls in the interval, in row order. Row k takes
// the k-th draw of a Mersenne twister started from `seed` (0: a clock seed).
std::vector<std::size_t> partition_rows(std::size_t row_count, const partition_interval& interval,
                                        std::uint32_t seed);

}  // namespace velquor
