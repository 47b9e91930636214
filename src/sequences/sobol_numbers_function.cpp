/*
 * Worksheet entry for Sobol points: reads the count and dimension, rejects dimensions above the
 * generator's table, and returns a table holding the points of seeds 1 to n, one row each.
 */
#include "addin/frame.h"
#include "core/error.h"
#include "sequences/sequence_functions.h"
#include "sequences/sequence_arguments.h"
#include "sequences/sobol.h"

namespace velquor {

CellMatrix Sobol_numbers(const CellMatrix& numbers, const CellMatrix& dimension) {
    int n, d;
    read_point_arguments(numbers, dimension, n, d);
    // Sobol::next leaves this upper bound to its caller, so it is enforced here before any
    // generator runs.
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

}  // namespace velquor
