// Sobol low-discrepancy points in up to 1111 dimensions, 62 bits per coordinate, in Gray-code
// order. A generator serves one sequence: a new one, stepped with the seeds 0, 1, 2, ... in turn.
#pragma once

#include <cstdint>
#include <vector>

#include "core/row_matrix.h"
#include "sequences/sobol_polynomials.h"

namespace velquor {

using sobol_table = std::vector<std::uint64_t>;

// A table of 1111 rows of that many zero columns, stored column by column (a step reads one
// column across the dimensions).
sobol_table new_sobol_table(int columns);

class Sobol {
public:
    Sobol();
    virtual ~Sobol() = default;

    // Writes the point of that seed into point, then adds 1 to the seed. Seed 0 starts the
    // sequence at the origin. Needs 1 <= dimension <= 1111 (the caller checks it). The last
    // point, the prepared dimension and the scale are process-wide: generators must not be
    // interleaved.
    void next(const std::uint32_t& dimension, std::uint32_t& seed);

    // The coefficient flags of a code of degree m: flag 0 is the coefficient of x^(m-1) and
    // flag m - 1 the constant term. flags needs at least m entries.
    static void polynomial_bits(std::uint64_t code, std::vector<bool>& flags);

    // Column 0 of every row 1, the published initial values, every column of row 0 1.
    void init_direction_numbers();

    std::uint64_t direction(std::uint32_t row, std::uint32_t column) const {
        return direction_numbers[column * max_dimension + row];
    }

    std::vector<double> point;
    std::uint32_t start_seed = 0;
    std::uint32_t max_dimension = sobol_max_dimension;
    std::uint64_t bit_limit = (std::uint64_t{1} << 62) - 1;
    std::uint32_t bit_count = 0;
    sobol_table direction_numbers;
    bool initialised = false;

private:
    std::uint64_t& entry(std::uint32_t row, std::uint32_t column) {
        return direction_numbers[column * max_dimension + row];
    }
    // Extends rows 1 to dimension - 1 by their recurrences and scales rows 0 to dimension - 1.
    void prepare(std::uint32_t dimension);
};

// The points of seeds 1 to numbers in dimension (1 to 1111), one row each; the origin of seed 0
// is dropped.
void sobol_numbers(int numbers, int dimension, row_matrix& points);

}  // namespace velquor
