#include "sequences/sobol.h"

#include <algorithm>

#include "sequences/sobol_initial_values.h"

namespace velquor {

namespace {

// Shared by every generator; safe only because worksheet functions run one at a time.
std::uint32_t saved_dimension = 0;
std::vector<std::uint64_t> last_numerators;
double reciprocal = 0.0;

// The degree of a code: the number of one-bit right shifts that bring code / 2 to zero.
std::uint32_t degree_of(std::uint64_t code) {
    std::uint32_t m = 0;
    for (std::uint64_t p = code / 2; p != 0; p >>= 1) ++m;
    return m;
}

}  // namespace

sobol_table new_sobol_table(int columns) {
    return sobol_table(static_cast<std::size_t>(sobol_max_dimension) * static_cast<std::size_t>(columns > 0 ? columns : 0), 0);
}

Sobol::Sobol() {
    for (std::uint64_t bits = bit_limit; bits != 0; bits >>= 1) ++bit_count;
    direction_numbers = new_sobol_table(static_cast<int>(bit_count));
    init_direction_numbers();
}

void Sobol::init_direction_numbers() {
    std::fill(direction_numbers.begin(), direction_numbers.end(), 0);
    for (std::uint32_t i = 0; i < max_dimension; ++i) entry(i, 0) = 1;
    for (std::uint32_t j = 1; j < sobol_max_degree; ++j)
        for (std::uint32_t i = 1; i < max_dimension; ++i) entry(i, j) = sobol_initial_values[i][j];
    for (std::uint32_t j = 0; j < bit_count; ++j) entry(0, j) = 1;
    initialised = false;
}

void Sobol::polynomial_bits(std::uint64_t code, std::vector<bool>& flags) {
    const std::uint32_t m = degree_of(code);
    for (std::uint32_t k = m; k-- > 0;) {
        flags[k] = (code & 1) != 0;
        code >>= 1;
    }
}

void Sobol::prepare(std::uint32_t dimension) {
    // A generator asked for a second dimension starts again from its initial values.
    if (initialised) init_direction_numbers();
    initialised = true;
    saved_dimension = dimension;

    std::vector<bool> flags(sobol_max_degree);
    for (std::uint32_t i = 1; i < dimension; ++i) {
        const std::uint64_t code = sobol_polynomials[i];
        const std::uint32_t m = degree_of(code);
        polynomial_bits(code, flags);
        for (std::uint32_t j = m; j < bit_count; ++j) {
            std::uint64_t w = entry(i, j - m);
            std::uint64_t f = 1;
            for (std::uint32_t k = 1; k <= m; ++k) {
                f *= 2;
                if (flags[k - 1]) w ^= f * entry(i, j - k);
            }
            entry(i, j) = w;
        }
    }

    // Column j times 2^(61 - j): every numerator then has 62 bits.
    std::uint64_t f = 1;
    for (std::uint32_t j = bit_count - 1; j-- > 0;) {
        f *= 2;
        for (std::uint32_t i = 0; i < dimension; ++i) entry(i, j) *= f;
    }
    reciprocal = 1.0 / static_cast<double>(2 * f);
}

void Sobol::next(const std::uint32_t& dimension, std::uint32_t& seed) {
    if (!initialised || dimension != saved_dimension) prepare(dimension);
    if (last_numerators.empty()) last_numerators.assign(max_dimension, 0);

    // The 1-based position of the seed's lowest zero bit picks the column of this step.
    std::uint32_t l = 1;
    if (seed == 0) {
        std::fill(last_numerators.begin(), last_numerators.begin() + dimension, 0);
    } else {
        for (std::uint32_t s = seed; s & 1; s >>= 1) ++l;
    }
    const std::uint64_t* column = &direction_numbers[(l - 1) * max_dimension];
    std::uint64_t* numerators = last_numerators.data();
    point.resize(dimension);
    double* coordinates = point.data();
    const double scale = reciprocal;
    for (std::uint32_t i = 0; i < dimension; ++i) {
        // Numerators stay below 2^62, so the signed conversion is exact in range and faster.
        coordinates[i] = static_cast<double>(static_cast<std::int64_t>(numerators[i])) * scale;
        numerators[i] ^= column[i];
    }
    ++seed;
}

void sobol_numbers(int numbers, int dimension, row_matrix& points) {
    points.clear();
    points.reserve(static_cast<std::size_t>(numbers));
    Sobol generator;
    std::uint32_t seed = generator.start_seed;
    const std::uint32_t d = static_cast<std::uint32_t>(dimension);
    generator.next(d, seed);
    for (int r = 0; r < numbers; ++r) {
        generator.next(d, seed);
        points.push_back(generator.point);
    }
}

}  // namespace velquor
