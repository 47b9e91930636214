// The transportation problem: ship supplies to demands at the least (or largest) total cost.
// A transportation simplex: Russell's approximation for a first basis, then the method of
// potentials. Unequal totals get a dummy source or destination of cost 0.
#pragma once

#include <cstddef>
#include <vector>

#include "core/row_matrix.h"

namespace velquor {

struct transport_flow {
    int source_row;
    int destination_column;
    double amount;
};

// Solves on the cost table (sources x destinations), which it consumes (empty on return), and
// appends the basic flows of the real cells with non-zero amounts. Returns the total cost of
// the extended problem. pivot_limit caps the pivots of the method of potentials (0: a limit
// far above what a run that ends needs). Any failure throws "transportation_solver failed!",
// the pivot limit its own message.
double transport_simplex(const std::vector<double>& supplies, const std::vector<double>& demands, row_matrix& cost,
                         std::vector<transport_flow>& flows, std::size_t pivot_limit = 0);

// The total cost (MAX: the largest) and the sources x destinations allocation.
double transportation_solve(bool maximise, const std::vector<double>& supplies, const std::vector<double>& demands,
                            const row_matrix& cost, row_matrix& allocation);

}  // namespace velquor
