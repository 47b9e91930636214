/*
 * Solves maximum flow as a minimum-cost circulation: the user's arcs keep their bounds at zero
 * cost, a return arc closes the network, and solve_min_cost_flow runs with no node supplies. The
 * solver's total cost is minus the flow on the return arc, and it is negated back for the report.
 */
#include "addin/frame.h"
#include "core/error.h"
#include "optim/network/min_cost_flow.h"
#include "optim/network/network_arcs.h"
#include "optim/network/network_functions.h"
#include "optim/network/network_report.h"

namespace velquor {

CellMatrix maxflow_solver(const CellMatrix& arcCapacity, const CellMatrix& startNode, const CellMatrix& endNode) {
    const network_arcs arcs =
        read_network_arcs(arcCapacity, 4, "arcCapacity must have 4 columns: from node, to node, lower bound, upper bound");
    const std::size_t m = arcs.arc_count();
    const std::vector<double>&lower = arcs.values[0], &upper = arcs.values[1];
    const auto [start, end] = read_endpoints(arcs, startNode, endNode, "arcCapacity");

    // The user's arcs cost nothing; a return arc from the end to the start costs -1 per
    // unit, so the cheapest circulation carries the most flow from the start to the end.
    row_matrix table = arc_table(arcs, 1);
    // arc_table leaves column 4 at 0, so only the return arc has a cost.
    for (std::size_t i = 0; i < m; ++i) {
        table[i][2] = lower[i];
        table[i][3] = upper[i];
    }
    // Row m is the return arc, with lower bound 0 and an upper bound of 1e30, far above ordinary
    // capacities. For example, 7 units through it give a total cost of -7, which is reported as 7.
    table[m] = {static_cast<double>(end), static_cast<double>(start), 0.0, 1e30, -1.0};
    std::vector<double> flows;
    double total = 0.0;
    const std::string message =
        solve_min_cost_flow(arcs.node_count(), static_cast<uint32_t>(m + 1), row_matrix{}, table, flows, total);
    if (!message.empty()) throw velquor::error(message);

    CellMatrix report = network_report("Solution to the Maximum Flow Problem", "Total Flow", 0.0 - total,
                                       "Optimal Flows",
                                       {"Arc", "From Node", "To Node", "Lower Bound", "Upper Bound", "Flow"}, m);
    write_arc_rows(report, arcs, {&lower, &upper, &flows});
    return report;
}

VELQUOR_FUNCTION(maxflow_solver,
                 " Solves a maximum flow problem: to find optimal flows that maximize the total flows from the start node to the end node ",
                 range("arcCapacity", " Each arc's capacity constraints in 4 columns: from node, to node, lower bound, upper bound "),
                 range("startNode", " The start node "), range("endNode", " The end node "))

}  // namespace velquor
