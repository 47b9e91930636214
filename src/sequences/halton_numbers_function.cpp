/*
 * Worksheet entry for Halton points. It checks numbers and dimension, then builds the labelled
 * table first, so an oversized request fails before any point is computed. It then fills rows 1 to
 * n with the points of indices 1 to n.
 */
#include "addin/frame.h"
#include "sequences/sequence_functions.h"
#include "sequences/halton.h"
#include "sequences/sequence_arguments.h"

namespace velquor {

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

}  // namespace velquor
