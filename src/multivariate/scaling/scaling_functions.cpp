// Worksheet functions cmds (classical) and mds (iterative) multidimensional scaling, and the
// arguments they share: a square distance matrix and the number of dimensions.
#include "multivariate/scaling/scaling_functions.h"

#include <algorithm>

#include "addin/arg_converters.h"
#include "addin/frame.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "multivariate/scaling/classical_scaling.h"
#include "multivariate/scaling/iterative_scaling.h"

namespace velquor {

namespace {

// Every cell a number (the reader's message), then "Input distance matrix must be a square matrix".
row_matrix read_distance_matrix(const CellMatrix& distanceMatrix) {
    row_matrix D = range_to_matrix(distanceMatrix);
    if (distanceMatrix.ColumnsInStructure() != distanceMatrix.RowsInStructure())
        throw velquor::error("Input distance matrix must be a square matrix");
    return D;
}

// A positive integer ("dim must be a positive integer").
int read_dimension(const CellMatrix& dim) {
    const char* message = "dim must be a positive integer";
    int value = 0;
    arg_to_int_required(dim, value, message);
    if (value < 1) throw velquor::error(message);
    return value;
}

// Table of n rows and d columns holding the coordinates and nothing else.
CellMatrix coordinate_table(const row_matrix& X, std::size_t d) {
    CellMatrix table(X.size(), d);
    for (std::size_t i = 0; i < X.size(); ++i)
        for (std::size_t k = 0; k < d; ++k) table(i, k) = X[i][k];
    return table;
}

}  // namespace

CellMatrix cmds(const CellMatrix& distanceMatrix, const CellMatrix& dim) {
    const row_matrix D = read_distance_matrix(distanceMatrix);
    const std::size_t d = std::min<std::size_t>(static_cast<std::size_t>(read_dimension(dim)), D.size());
    return coordinate_table(do_cmds(D, d), d);
}

CellMatrix mds(const CellMatrix& distanceMatrix, const CellMatrix& dim, const CellMatrix& maxIteration,
               const CellMatrix& seed) {
    const row_matrix D = read_distance_matrix(distanceMatrix);
    const int dimension = read_dimension(dim);
    const char* iteration_message = "maxIteration must be a positive integer";
    int sweeps = 0;
    arg_to_int_required(maxIteration, sweeps, iteration_message);
    if (sweeps < 1) throw velquor::error(iteration_message);
    const char* seed_message = "Input seed must be a non-negative integer";
    int seed_value = 0;
    arg_to_int(seed, seed_value, seed_message);
    if (seed_value < 0) throw velquor::error(seed_message);

    const std::size_t d = std::min<std::size_t>(static_cast<std::size_t>(dimension), D.size());
    return coordinate_table(mds_fit(D, d, sweeps, static_cast<std::uint32_t>(seed_value)), d);
}

VELQUOR_FUNCTION(cmds, " Performs classical multi-dimensional scaling ",
                 range("distanceMatrix", " A distance matrix "), range("dim", " Dimensions to project to "))

VELQUOR_FUNCTION(mds, " Performs multi-dimensional scaling by Sammon's non-linear mapping ",
                 range("distanceMatrix", " A distance matrix "), range("dim", " Dimensions to project to "),
                 range("maxIteration", " Maximum iterations "),
                 range("seed", " Optional: non-negative integer seed for generating random numbers. Default: 0 (use timer) "))

}  // namespace velquor
