/*
 * Worksheet entry for Latin hypercube sampling. It reads the count, dimension and seed, sizes and
 * checks the report, and draws the design with a duplication of 5. It then writes the points,
 * followed by one n-by-n grid per pair of dimensions that marks where each point falls.
 */
#include <algorithm>
#include <cstdint>

#include "addin/arg_converters.h"
#include "addin/cell_values.h"
#include "addin/frame.h"
#include "addin/random/mersenne_twister.h"
#include "core/error.h"
#include "sequences/checked_sizes.h"
#include "sequences/hypercube_sampler.h"
#include "sequences/sequence_arguments.h"
#include "sequences/sequence_functions.h"

namespace velquor {

namespace {

constexpr int duplication = 5;

bool unusable_seed(int seed) { return seed == 0 || seed == 2147483647 || seed == -2147483647; }

std::string axis(int k) { return "x" + int_to_string(k); }

}  // namespace

// Reads each 32-bit source value as a signed int and draws again while unusable_seed rejects it.
// It loops for as long as the source keeps returning 0 or ±2147483647.
int usable_clock_seed(std::uint32_t (*source)()) {
    int seed;
    do {
        seed = static_cast<std::int32_t>(source());
    } while (unusable_seed(seed));
    return seed;
}

CellMatrix Latin_hypercube(const CellMatrix& numbers, const CellMatrix& dimension, const CellMatrix& seed,
                           const CellMatrix& symbol) {
    const int n = read_positive_count(numbers, numbers_message);
    const int d = read_positive_count(dimension, dimension_message);
    // 100 stays the seed when the argument is left out, and an entered 0 switches to the clock.
    int s = 100;
    arg_to_int(seed, s, "Input seed must be a non-negative integer");
    if (s < 0) throw velquor::error("Input seed must be a non-negative integer");
    if (s == 0) s = usable_clock_seed(clock_seed);

    // Rows: the points block, then one square of n + 2 rows per pair of dimensions.
    const std::uint64_t n64 = static_cast<std::uint64_t>(n), d64 = static_cast<std::uint64_t>(d);
    // Example: n = 3 and d = 3 give 3 pairs, 9 + 3 * 5 = 24 rows and max(3, 3) + 1 = 4 columns.
    // With d = 1 no square follows, and two columns hold the index and the coordinate.
    const std::uint64_t pairs = d64 * (d64 - 1) / 2;
    const std::uint64_t rows =
        checked_sum(n64 + 6, checked_product(pairs, n64 + 2, table_too_large_message), table_too_large_message);
    const std::uint64_t columns = d == 1 ? 2 : std::max(d64, n64) + 1;
    check_result_table(rows, columns);
    // Both checks run before the sampler, so a too-large request is refused before any draw.
    check_hypercube_sizes(d, n, duplication);

    const std::vector<int> design = improved_hypercube_sample(d, n, duplication, s);

    CellMatrix report(rows, columns);
    report(0, 0) = "Latin Hypercube Sampling";
    report(2, 0) = "Points";
    for (std::int64_t k = 1; k <= d; ++k) report(2, k) = axis(static_cast<int>(k));
    for (std::size_t p = 0; p < n64; ++p) {
        report(3 + p, 0) = static_cast<int>(p + 1);
        for (std::size_t i = 0; i < d64; ++i) report(3 + p, 1 + i) = design[p * d64 + i];
    }
    report(n64 + 4, 0) = "Latin Squares";

    std::string mark = "X";
    arg_to_text(symbol, mark, "Input symbol must be a single cell");

    // Each dimension is a permutation of 1 to n, so a value's place among the sorted labels is
    // the value itself.
    std::uint64_t top = n64 + 6;
    for (std::int64_t i = 1; i < d; ++i)
        for (std::int64_t j = i + 1; j <= d; ++j, top += n64 + 2) {
            // The corner cell names the pair: the row axis, a backslash, then the column axis.
            report(top, 0) = axis(static_cast<int>(i)) + "\\" + axis(static_cast<int>(j));
            for (std::int64_t k = 1; k <= n; ++k) {
                report(top, k) = static_cast<int>(k);
                report(top + k, 0) = static_cast<int>(k);
            }
            // Coordinates run from 1 to n, so marks land in rows top + 1 to top + n and columns 1
            // to n, inside the n + 1 columns sized above.
            for (std::size_t p = 0; p < n64; ++p)
                report(top + design[p * d64 + i - 1], design[p * d64 + j - 1]) = mark;
        }
    return report;
}

VELQUOR_FUNCTION(Latin_hypercube, " Gets Latin hypercube sampling ",
                 range("numbers", " The number of partitions "),
                 range("dimension", " The number of dimensions "),
                 range("seed", " Optional: a non-negative integer seed for generating random numbers. 0 is for using timer. Default: 100 "),
                 range("symbol", " Optional: a symbol printed in Lation squares. Default: X "))

}  // namespace velquor
