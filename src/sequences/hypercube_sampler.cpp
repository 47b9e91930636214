#include "sequences/hypercube_sampler.h"

#include <cmath>

#include "core/error.h"
#include "sequences/checked_sizes.h"
#include "sequences/hypercube_distances.h"
#include "sequences/uniform_draw.h"

namespace velquor {

namespace {

const char* const design_too_large_message = "The Latin hypercube design is too large";

// Removes value from dimension i of the live lists (length live): the position holding it
// receives the entry of the last live position.
void remove_value(std::vector<int>& available, std::size_t d, std::size_t i, std::size_t live, int value) {
    for (std::size_t p = 0; p < live; ++p)
        if (available[p * d + i] == value) {
            available[p * d + i] = available[(live - 1) * d + i];
            return;
        }
}

}  // namespace

void check_hypercube_sizes(int dimension, int numbers, int duplication) {
    const std::uint64_t d = static_cast<std::uint64_t>(dimension), n = static_cast<std::uint64_t>(numbers),
                        k = static_cast<std::uint64_t>(duplication);
    checked_count(checked_product(d, n, design_too_large_message), sizeof(double), design_too_large_message);
    // Candidate numbers are drawn as ints.
    if (checked_product(k, n, design_too_large_message) > static_cast<std::uint64_t>(INT32_MAX))
        throw velquor::error(design_too_large_message);
    checked_count(checked_product(checked_product(d, k, design_too_large_message), n, design_too_large_message),
                  sizeof(int), design_too_large_message);
}

std::vector<int> improved_hypercube_sample(int dimension, int numbers, int duplication, int& seed) {
    check_hypercube_sizes(dimension, numbers, duplication);
    const std::size_t d = static_cast<std::size_t>(dimension), n = static_cast<std::size_t>(numbers),
                      k = static_cast<std::size_t>(duplication);

    // Every table is obtained before the first draw and reused by every pass.
    std::vector<int> sample(d * n), available(d * n), pool(k * n), candidates(d * k * n);
    // Differences below 2^26 square exactly in double: the placed points are then also kept by
    // dimension for the faster form of the same distances.
    const bool exact = n - 1 < (std::size_t{1} << 26);
    std::vector<double> columns(exact ? d * n : 0), sums(exact ? n : 0);
    auto place = [&](std::size_t point, const int* values) {
        for (std::size_t i = 0; i < d; ++i) {
            sample[point * d + i] = values[i];
            if (exact) columns[i * n + point] = values[i];
        }
    };

    const double target = static_cast<double>(numbers) / std::pow(static_cast<double>(numbers), 1.0 / dimension);

    for (std::size_t i = 0; i < d; ++i) candidates[i] = I4_UNIFORM_AB(1, numbers, seed);
    place(n - 1, &candidates[0]);
    const int* last = &sample[(n - 1) * d];

    for (std::size_t j = 0; j < n; ++j)
        for (std::size_t i = 0; i < d; ++i) available[j * d + i] = static_cast<int>(j + 1);
    for (std::size_t i = 0; i < d; ++i) remove_value(available, d, i, n, last[i]);

    // c: the points still open (0 to c - 1), also the live length of every dimension.
    for (std::size_t c = n - 1; c >= 2; --c) {
        const std::size_t count = k * c;
        for (std::size_t i = 0; i < d; ++i) {
            for (std::size_t q = 0; q < k; ++q)
                for (std::size_t j = 0; j < c; ++j) pool[q * c + j] = available[j * d + i];
            for (std::size_t m = count; m-- > 0;) {
                const std::size_t s = static_cast<std::size_t>(I4_UNIFORM_AB(0, static_cast<int>(m), seed));
                candidates[m * d + i] = pool[s];
                pool[s] = pool[m];
            }
        }

        // Strictly smaller scores win, so among equal ones the lowest-numbered candidate does.
        double best = 1e30;
        std::size_t winner = 0;
        const int* placed = &sample[c * d];
        for (std::size_t m = 0; m < count; ++m) {
            const double nearest_sum =
                exact ? nearest_squared_by_dimension(&candidates[m * d], columns.data(), n, c, d, sums.data())
                      : nearest_squared(&candidates[m * d], placed, n - c, d);
            const double nearest = std::sqrt(nearest_sum);
            const double score = std::fabs(nearest - target);
            if (score < best) {
                best = score;
                winner = m;
            }
        }

        place(c - 1, &candidates[winner * d]);
        for (std::size_t i = 0; i < d; ++i) remove_value(available, d, i, c, sample[(c - 1) * d + i]);
    }

    for (std::size_t i = 0; i < d; ++i) sample[i] = available[i];
    return sample;
}

}  // namespace velquor
