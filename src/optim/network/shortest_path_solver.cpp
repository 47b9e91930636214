#include <cmath>
#include <limits>

#include "addin/frame.h"
#include "core/error.h"
#include "optim/network/min_cost_flow.h"
#include "optim/network/network_arcs.h"
#include "optim/network/network_functions.h"
#include "optim/network/network_report.h"

namespace velquor {

namespace {

bool carries_flow(double flow) { return std::fabs(flow) > std::numeric_limits<double>::epsilon(); }

}  // namespace

CellMatrix shortest_path_solver(const CellMatrix& arcDistance, const CellMatrix& startNode, const CellMatrix& endNode) {
    const network_arcs arcs =
        read_network_arcs(arcDistance, 3, "arcDistance must have 3 columns: from node, to node, distance");
    const std::size_t m = arcs.arc_count();
    const std::vector<double>& distance = arcs.values[0];
    const auto [start, end] = read_endpoints(arcs, startNode, endNode, "arcDistance");

    // One unit of flow from the start to the end over arcs of capacity 1 costing their distance.
    row_matrix table = arc_table(arcs, 0);
    for (std::size_t i = 0; i < m; ++i) {
        table[i][3] = 1.0;
        table[i][4] = distance[i];
    }
    const row_matrix nodes{{static_cast<double>(start), 1.0}, {static_cast<double>(end), -1.0}};
    std::vector<double> flows;
    double total = 0.0;
    const std::string message = solve_min_cost_flow(arcs.node_count(), static_cast<uint32_t>(m), nodes, table, flows, total);
    if (!message.empty()) throw velquor::error(message);

    // The first flowing arc out of each node, in input order, is the walk's step from it.
    std::size_t steps = 0;
    const std::size_t none = m;
    std::vector<std::size_t> first_out(arcs.node_count() + 1, none);
    for (std::size_t i = m; i-- > 0;)
        if (carries_flow(flows[i])) {
            ++steps;
            first_out[arcs.from[i]] = i;
        }

    CellMatrix report = network_report("Solution to the Shortest Path Problem", "Total Distance", total, "Optimal Path",
                                       {"Arc", "From Node", "To Node", "Distance"}, steps);
    // Flow off the path (a cycle of zero or negative length) can leave the walk without a
    // flowing arc out of the current node: the walk ends there and the rows below stay empty.
    uint32_t current = start;
    for (std::size_t p = 1; p <= steps; ++p) {
        const std::size_t i = first_out[current];
        if (i == none) break;
        report(4 + p, 0) = static_cast<double>(p);
        report(4 + p, 1) = arcs.from_names[i];
        report(4 + p, 2) = arcs.to_names[i];
        report(4 + p, 3) = distance[i];
        current = arcs.to[i];
    }
    return report;
}

VELQUOR_FUNCTION(shortest_path_solver,
                 " Solves the shortest path problem: to find the shortest path from the start node to the end node ",
                 range("arcDistance", " Each arc's distance in 3 columns: from node, to node, distance "),
                 range("startNode", " The start node "), range("endNode", " The end node "))

}  // namespace velquor
