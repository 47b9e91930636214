// The minimum-cost-flow core of the network functions: node and arc tables with nodes
// numbered 1..n, checked, shifted to zero lower bounds and solved by the network simplex.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/row_matrix.h"

namespace velquor {

// Node table rows: (node, net supply = outflow - inflow); a node may occur on several rows.
// Arc table rows: (from node, to node, lower bound, upper bound, cost).
// Checks both tables, shifts the lower bounds to 0 and solves; never throws. Returns "" on success with the m flows (lower bounds included) and
// the total cost of cost x flow, else the message. The total cost is set on every path.
std::string solve_min_cost_flow(uint32_t n, uint32_t m, const row_matrix& nodes, const row_matrix& arcs,
                                std::vector<double>& flows, double& total_cost);

}  // namespace velquor
