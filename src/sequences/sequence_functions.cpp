// The worksheet functions of the sequences, Sobol_numbers, Halton_numbers and Latin_hypercube, and
// the argument readers and point table they share.
#include "sequences/sequence_functions.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "addin/arg_converters.h"
#include "addin/cell_values.h"
#include "addin/frame.h"
#include "addin/random/mersenne_twister.h"
#include "core/error.h"
#include "core/sheet_limits.h"
#include "sequences/checked_sizes.h"
#include "sequences/halton.h"
#include "sequences/hypercube_sampler.h"
#include "sequences/sobol.h"
#include "sequences/uniform_draw.h"

namespace velquor {

// What the three functions share: the count and dimension arguments and their messages, and the
// numbered table of points of Sobol_numbers and Halton_numbers.
namespace {

const char* const numbers_message = "Input numbers must be a positive integer";
const char* const dimension_message = "Input dimension must be a positive integer";

// rows x columns result cells, checked; the rows and columns themselves fit in a size.
void check_result_table(std::uint64_t rows, std::uint64_t columns) {
    checked_count(checked_product(rows, columns, table_too_large_message), sizeof(CellValue), table_too_large_message);
}

// A count of at least 1 from a required one-cell argument, else the message.
int read_positive_count(const CellMatrix& argument, const char* message) {
    int value = 0;
    arg_to_int_required(argument, value, message);
    if (value < 1) throw velquor::error(message);
    return value;
}

// numbers (required) and dimension (1 when left out), each at least 1, numbers checked first.
void read_point_arguments(const CellMatrix& numbers, const CellMatrix& dimension, int& n, int& d) {
    n = read_positive_count(numbers, numbers_message);
    d = 1;
    arg_to_int(dimension, d, dimension_message);
    if (d < 1) throw velquor::error(dimension_message);
}

// numbers + 1 rows, dimension + 1 columns (checked, then held to the sheet): "#" and prefix + c
// above, 1 to numbers in column 0. Made before the points, so a table too large fails before any
// point is computed.
CellMatrix new_point_table(int numbers, int dimension, const std::string& prefix) {
    const std::uint64_t rows = static_cast<std::uint64_t>(numbers) + 1, columns = static_cast<std::uint64_t>(dimension) + 1;
    check_result_table(rows, columns);
    check_result_fits_sheet(rows, columns);
    CellMatrix table(rows, columns);
    table(0, 0) = "#";
    // 64-bit counters: a count may be the largest int.
    for (std::int64_t c = 1; c <= dimension; ++c) table(0, c) = prefix + int_to_string(static_cast<int>(c));
    for (std::int64_t r = 1; r <= numbers; ++r) table(r, 0) = static_cast<int>(r);
    return table;
}

// Row r of the points into row r + 1, from column 1.
void write_points(const row_matrix& points, CellMatrix& table) {
    for (std::size_t r = 0; r < points.size(); ++r) {
        const std::vector<double>& point = points[r];
        for (std::size_t c = 0; c < point.size(); ++c) table(r + 1, c + 1) = point[c];
    }
}

}  // namespace

CellMatrix Sobol_numbers(const CellMatrix& numbers, const CellMatrix& dimension) {
    int n, d;
    read_point_arguments(numbers, dimension, n, d);
    if (d > static_cast<int>(sobol_max_dimension)) throw velquor::error("The maximum dimension is 1111");

    CellMatrix table = new_point_table(n, d, "Sobol_");
    row_matrix points;
    sobol_numbers(n, d, points);
    write_points(points, table);
    return table;
}

VELQUOR_FUNCTION(Sobol_numbers, " Gets Sobol numbers ",
                 range("numbers", " The number of Sobol numbers "),
                 range("dimension", " Optional: The dimension of Sobol numbers. The maximum dimension is 1111. Default: 1 "))

CellMatrix Halton_numbers(const CellMatrix& numbers, const CellMatrix& dimension) {
    int n, d;
    read_point_arguments(numbers, dimension, n, d);

    CellMatrix table = new_point_table(n, d, "Halton_");
    row_matrix points;
    halton_numbers(static_cast<std::uint32_t>(n), static_cast<std::uint32_t>(d), points);
    write_points(points, table);
    return table;
}

VELQUOR_FUNCTION(Halton_numbers, " Gets Halton numbers ",
                 range("numbers", " The number of Halton numbers "),
                 range("dimension", " Optional: The dimension of Halton numbers. Default: 1 "))

namespace {

constexpr int duplication = 5;

std::string axis(int k) { return "x" + int_to_string(k); }

}  // namespace

CellMatrix Latin_hypercube(const CellMatrix& numbers, const CellMatrix& dimension, const CellMatrix& seed,
                           const CellMatrix& symbol) {
    const int n = read_positive_count(numbers, numbers_message);
    const int d = read_positive_count(dimension, dimension_message);
    int s = 100;
    arg_to_int(seed, s, "Input seed must be a non-negative integer");
    if (s < 0) throw velquor::error("Input seed must be a non-negative integer");
    if (s == 0) s = usable_clock_seed(clock_seed);

    // Rows: the points block, then one square of n + 2 rows per pair of dimensions.
    const std::uint64_t n64 = static_cast<std::uint64_t>(n), d64 = static_cast<std::uint64_t>(d);
    const std::uint64_t pairs = d64 * (d64 - 1) / 2;
    const std::uint64_t rows =
        checked_sum(n64 + 6, checked_product(pairs, n64 + 2, table_too_large_message), table_too_large_message);
    const std::uint64_t columns = d == 1 ? 2 : std::max(d64, n64) + 1;
    check_result_table(rows, columns);
    check_hypercube_sizes(d, n, duplication);

    // The symbol is read after the design (an unusable seed speaks first); a report larger than
    // the sheet is refused before the design, yet after the symbol's own message.
    const char* const symbol_message = "Input symbol must be a single cell";
    std::string mark = "X";
    if (rows > sheet_rows || columns > sheet_columns) {
        arg_to_text(symbol, mark, symbol_message);
        check_result_fits_sheet(rows, columns);
    }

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

    arg_to_text(symbol, mark, symbol_message);

    // Each dimension is a permutation of 1 to n, so a value's place among the sorted labels is
    // the value itself.
    std::uint64_t top = n64 + 6;
    for (std::int64_t i = 1; i < d; ++i)
        for (std::int64_t j = i + 1; j <= d; ++j, top += n64 + 2) {
            report(top, 0) = axis(static_cast<int>(i)) + "\\" + axis(static_cast<int>(j));
            for (std::int64_t k = 1; k <= n; ++k) {
                report(top, k) = static_cast<int>(k);
                report(top + k, 0) = static_cast<int>(k);
            }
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
