/*
 * Reads and checks the arguments that cmds and mds share, and lays out their coordinate result.
 */
#include "multivariate/scaling/scaling_arguments.h"

#include "addin/arg_converters.h"
#include "addin/vector_converters.h"
#include "core/error.h"

namespace velquor {

row_matrix read_distance_matrix(const CellMatrix& distanceMatrix) {
    row_matrix D = range_to_matrix(distanceMatrix);
    // Squareness is tested on the cell range after conversion, so a non-number cell fails first
    // with the reader's message.
    if (distanceMatrix.ColumnsInStructure() != distanceMatrix.RowsInStructure())
        throw velquor::error("Input distance matrix must be a square matrix");
    return D;
}

int read_dimension(const CellMatrix& dim) {
    const char* message = "dim must be a positive integer";
    int value = 0;
    arg_to_int_required(dim, value, message);
    if (value < 1) throw velquor::error(message);
    return value;
}

CellMatrix coordinate_table(const row_matrix& X, std::size_t d) {
    // Only the first d entries of each row of X are written, one table row per point.
    CellMatrix table(X.size(), d);
    for (std::size_t i = 0; i < X.size(); ++i)
        for (std::size_t k = 0; k < d; ++k) table(i, k) = X[i][k];
    return table;
}

}  // namespace velquor
