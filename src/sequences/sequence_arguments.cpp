/*
 * Reads the count and dimension arguments shared by the point functions, and builds and fills
 * their numbered result table. Callers read the arguments first, then size and label the table
 * with new_point_table, then copy points in with write_points.
 */
#include "sequences/sequence_arguments.h"

#include <cstdint>

#include "addin/arg_converters.h"
#include "addin/cell_values.h"
#include "core/error.h"
#include "sequences/checked_sizes.h"

namespace velquor {

const char* const numbers_message = "Input numbers must be a positive integer";
const char* const dimension_message = "Input dimension must be a positive integer";

int read_positive_count(const CellMatrix& argument, const char* message) {
    int value = 0;
    arg_to_int_required(argument, value, message);
    if (value < 1) throw velquor::error(message);
    return value;
}

void read_point_arguments(const CellMatrix& numbers, const CellMatrix& dimension, int& n, int& d) {
    n = read_positive_count(numbers, numbers_message);
    // Dimension defaults to 1 when left out, and an entered value below 1 gets the dimension
    // message.
    d = 1;
    arg_to_int(dimension, d, dimension_message);
    if (d < 1) throw velquor::error(dimension_message);
}

CellMatrix new_point_table(int numbers, int dimension, const std::string& prefix) {
    const std::uint64_t rows = static_cast<std::uint64_t>(numbers) + 1, columns = static_cast<std::uint64_t>(dimension) + 1;
    // The cell count is checked in 64 bits before the table is built, so a huge request fails with
    // a message.
    check_result_table(rows, columns);
    CellMatrix table(rows, columns);
    table(0, 0) = "#";
    // 64-bit counters: a count may be the largest int.
    for (std::int64_t c = 1; c <= dimension; ++c) table(0, c) = prefix + int_to_string(static_cast<int>(c));
    for (std::int64_t r = 1; r <= numbers; ++r) table(r, 0) = static_cast<int>(r);
    return table;
}

void write_points(const row_matrix& points, CellMatrix& table) {
    // The bounds come from the points, not the table, so the table needs points.size() + 1 rows
    // and each point's length + 1 columns.
    for (std::size_t r = 0; r < points.size(); ++r) {
        const std::vector<double>& point = points[r];
        for (std::size_t c = 0; c < point.size(); ++c) table(r + 1, c + 1) = point[c];
    }
}

}  // namespace velquor
