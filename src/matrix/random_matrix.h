// Rows of uniform, normal or discrete uniform draws from the project's Mersenne twister,
// optionally mixed through the Cholesky factor of a correlation matrix.
#pragma once

#include <cstdint>
#include <vector>

#include "addin/random/mersenne_twister.h"
#include "core/row_matrix.h"

namespace velquor {

enum class random_matrix_distribution { uniform, normal, discrete_uniform };

// One row at a time, so that a caller can write each row as it comes.
class random_matrix_rows {
public:
    // cols values a row; L is empty or the cols x cols lower factor that mixes each row of draws;
    // lower < upper bound the discrete uniform integers. seed 0 takes a seed from the clock.
    random_matrix_rows(random_matrix_distribution kind, int cols, row_matrix L, std::uint32_t seed, int lower,
                       int upper);

    // The next row: U(0, 1) draws, or N(0, 1) by Box-Muller from two uniforms each; times L when
    // given; a discrete uniform value is floor((upper - lower + 1) u) + lower, kept within the bounds.
    const std::vector<double>& next_row();

private:
    random_matrix_distribution kind_;
    int cols_;
    row_matrix L_;
    int low_;
    // The width in 64 bits: upper - lower + 1 can exceed an int for wide bounds.
    std::int64_t width_;
    mersenne_twister generator_;
    std::vector<double> draws_, values_;
};

}  // namespace velquor
