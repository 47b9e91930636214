// Worksheet function mds: iterative metric scaling of a distance matrix.
#include <algorithm>

#include "addin/arg_converters.h"
#include "addin/frame.h"
#include "core/error.h"
#include "multivariate/scaling/iterative_scaling.h"
#include "multivariate/scaling/scaling_arguments.h"
#include "multivariate/scaling/scaling_functions.h"

namespace velquor {

CellMatrix mds(const CellMatrix& distanceMatrix, const CellMatrix& dim, const CellMatrix& maxIteration,
               const CellMatrix& seed) {
    const row_matrix D = read_distance_matrix(distanceMatrix);
    const int dimension = read_dimension(dim);
    const char* iteration_message = "maxIteration must be a positive integer";
    int sweeps = 0;
    // The reader only converts the value. This range check then refuses 0 and negatives, which
    // would otherwise run no sweep at all.
    arg_to_int_required(maxIteration, sweeps, iteration_message);
    if (sweeps < 1) throw velquor::error(iteration_message);
    const char* seed_message = "Input seed must be a non-negative integer";
    int seed_value = 0;
    // Seed 0 is accepted, and mds_random_start treats it as a request for a clock seed. Negatives
    // are refused here because the cast to std::uint32_t below would wrap them to large values.
    arg_to_int(seed, seed_value, seed_message);
    if (seed_value < 0) throw velquor::error(seed_message);

    // dim is validated before it is capped by n. A dim above n therefore still succeeds, with n
    // columns.
    const std::size_t d = std::min<std::size_t>(static_cast<std::size_t>(dimension), D.size());
    return coordinate_table(mds_fit(D, d, sweeps, static_cast<std::uint32_t>(seed_value)), d);
}

VELQUOR_FUNCTION(mds, " Performs multi-dimensional scaling by Sammon's non-linear mapping ",
                 range("distanceMatrix", " A distance matrix "), range("dim", " Dimensions to project to "),
                 range("maxIteration", " Maximum iterations "),
                 range("seed", " Optional: non-negative integer seed for generating random numbers. Default: 0 (use timer) "))

}  // namespace velquor
