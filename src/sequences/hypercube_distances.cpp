/*
 * Finds, for one integer candidate, the smallest squared Euclidean distance to the placed points.
 * One form works point by point from ints; the other works dimension by dimension from a column
 * layout of doubles. Both return infinity when no point is placed, that is when count or n - first
 * is 0.
 */
#include "sequences/hypercube_distances.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace velquor {

double nearest_squared(const int* candidate, const int* placed, std::size_t count, std::size_t d) {
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t p = 0; p < count; ++p, placed += d) {
        double sum = 0.0;
        for (std::size_t i = 0; i < d; ++i) {
            // The difference is taken in 64 bits so the subtraction of two extreme ints cannot
            // overflow.
            const std::int64_t diff = static_cast<std::int64_t>(candidate[i]) - placed[i];
            sum += static_cast<double>(diff * diff);
        }
        if (sum < nearest) nearest = sum;
    }
    return nearest;
}

double nearest_squared_by_dimension(const int* candidate, const double* columns, std::size_t n, std::size_t first,
                                    std::size_t d, double* sums) {
    const std::size_t count = n - first;
    for (std::size_t i = 0; i < d; ++i) {
        const double x = candidate[i];
        const double* column = columns + i * n + first;
        // The first dimension assigns rather than adds, so sums needs no clearing between
        // candidates.
        if (i == 0) {
            for (std::size_t p = 0; p < count; ++p) sums[p] = (x - column[p]) * (x - column[p]);
        } else {
            for (std::size_t p = 0; p < count; ++p) sums[p] += (x - column[p]) * (x - column[p]);
        }
    }
    // The smallest sum, in four independent lanes (a minimum does not depend on the order).
    const double infinity = std::numeric_limits<double>::infinity();
    double lane[4] = {infinity, infinity, infinity, infinity};
    std::size_t p = 0;
    // Example: count 6 fills lanes 0 to 3 from sums[0..3], and sums[4] and sums[5] then go to lane
    // 0.
    for (; p + 4 <= count; p += 4)
        for (std::size_t j = 0; j < 4; ++j) lane[j] = sums[p + j] < lane[j] ? sums[p + j] : lane[j];
    for (; p < count; ++p) lane[0] = sums[p] < lane[0] ? sums[p] : lane[0];
    return std::min(std::min(lane[0], lane[1]), std::min(lane[2], lane[3]));
}

}  // namespace velquor
