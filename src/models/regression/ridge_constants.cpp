/*
 * Turns the lambda argument into one ridge constant per column: nothing for an empty argument, one
 * number repeated m times, or m numbers kept in order, none of them negative.
 */
#include "models/regression/ridge_constants.h"

#include "addin/arg_converters.h"
#include "addin/vector_converters.h"
#include "core/error.h"

namespace velquor {

std::vector<double> read_ridge_constants(const CellMatrix& lambda, std::size_t m, const char* size_message) {
    std::vector<double> constants;
    if (is_empty_argument(lambda)) return constants;
    range_to_vector(lambda, constants, "Input lambda must be a number or a vector of numbers");
    if (constants.size() != 1 && constants.size() != m) throw velquor::error(size_message);
    for (double c : constants)
        if (c < 0) throw velquor::error("The ridge constants lambda for ridge regression must be non-negative");
    // Widening comes after the sign check; for example, m = 3 and lambda 0.5 give {0.5, 0.5, 0.5}.
    if (constants.size() == 1) constants.assign(m, constants[0]);
    return constants;
}

}  // namespace velquor
