/*
 * Checks partition proportions, turns a 1-based part into its interval of cumulative proportions,
 * and picks the rows whose uniform draw falls in that interval.
 */
#include "data/ranges/random_partition.h"

#include "core/text_numbers.h"
#include "addin/random/mersenne_twister.h"
#include "core/error.h"

namespace velquor {

void check_proportions(const std::vector<double>& proportions) {
    if (proportions.size() < 2) throw velquor::error("The number of partitions must be larger than 1");
    double sum = 0;
    for (double p : proportions) sum += p;
    // Floating proportions such as 0.1 + 0.2 + 0.7 rarely add up to exactly 1, so the difference
    // goes through is_zero rather than ==.
    if (!is_zero(sum - 1)) throw velquor::error("Sum of partitions must be 1");
}

partition_interval partition_bounds(const std::vector<double>& proportions, int part) {
    if (part < 1) throw velquor::error("part must be larger than 0");
    if (static_cast<std::size_t>(part) > proportions.size())
        throw velquor::error("part must be less than or equal to the number of partitions");

    double lower = 0;
    // Example: for [0.5, 0.3, 0.2] and part 3, lower is 0.8 and upper is 1.0.
    for (int k = 0; k < part - 1; ++k) lower += proportions[k];
    return {lower, lower + proportions[part - 1]};
}

std::vector<std::size_t> partition_rows(std::size_t row_count, const partition_interval& interval,
                                        std::uint32_t seed) {
    mersenne_twister generator(seed);
    std::vector<std::size_t> rows;
    for (std::size_t k = 0; k < row_count; ++k) {
        // Every row takes a draw, even rows that are rejected, so row k's draw does not depend on
        // which part is asked for.
        const double u = generator.next_uniform();
        // The interval is half-open, so a draw exactly on a boundary belongs to only one part.
        if (interval.lower < u && u <= interval.upper) rows.push_back(k);
    }
    return rows;
}

}  // namespace velquor
