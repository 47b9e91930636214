/*
 * Spreadsheet entry points for three network problems: minimum or maximum cost flow, maximum flow
 * and shortest path. Each reads an arc range through read_network_arcs, solves with one routine
 * from network_flows, and writes a report with one row per arc or path step. The numeric columns
 * after the two node columns arrive in arcs.values in order, so values[0] is the lower bound or
 * the distance depending on the range's width. Node names are numbered from the arc range, and
 * every other node argument, supplies or endpoints, is looked up by name and must already appear
 * there.
 */
#include "addin/arg_converters.h"
#include "addin/cell_values.h"
#include "addin/frame.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "optim/network/network_flows.h"
#include "optim/network/network_functions.h"
#include "optim/network/network_sheet.h"

namespace velquor {

namespace {

// Rows (node number, supply) from the optional two-column supplies range.
row_matrix node_supplies(const CellMatrix& range, const network_arcs& arcs) {
    // An empty or missing argument yields no rows, which leaves every node's net supply at 0.
    row_matrix table;
    if (is_empty_argument(range)) return table;
    if (range.ColumnsInStructure() != 2) throw velquor::error("nodeNetSupplies must have 2 columns: node, net supply");
    std::vector<double> supplies;
    std::vector<std::string> names;
    column_j_to_vector(range, 1, supplies);
    column_j_to_text_vector(range, 0, names);
    table.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Names get the same trimming as the arc range's names before lookup, so a name must match
        // an arc node exactly once trimmed.
        trim_string(names[i], 0);
        // node_number_of returns 0 for an unknown name, since real node numbers start at 1.
        const uint32_t node = node_number_of(arcs, names[i]);
        if (node == 0)
            throw velquor::error("The node " + names[i] + " in nodeNetSupplies is not in arcCapacityAndCost");
        // A node may appear on several rows; the flow core adds their supplies together.
        table.push_back({static_cast<double>(node), supplies[i]});
    }
    return table;
}

}  // namespace

CellMatrix netflow_solver(const CellMatrix& arcCapacityAndCost, const CellMatrix& nodeNetSupplies,
                          const CellMatrix& minOrMax) {
    const network_arcs arcs = read_network_arcs(
        arcCapacityAndCost, 5, "arcCapacityAndCost must have 5 columns: from node, to node, lower bound, upper bound, cost");
    const std::size_t m = arcs.arc_count();
    // values holds columns 2 to 4 of the range: lower bound, upper bound and cost.
    const std::vector<double>&lower = arcs.values[0], &upper = arcs.values[1], &cost = arcs.values[2];
    const row_matrix nodes = node_supplies(nodeNetSupplies, arcs);
    const bool maximise = read_maximise(minOrMax, "Valid input of minOrMax is MIN or MAX");
    // min_cost_network_flow negates the costs to maximise and throws velquor::error when the core
    // reports a message; the total it returns is already in the user's cost sense.
    const network_flow_result flow = min_cost_network_flow(arcs, nodes, maximise);

    CellMatrix report = network_report(maximise ? "Solution to the Maximum Cost Network Flow Problem"
                                                : "Solution to the Minimum Cost Network Flow Problem",
                                       "Total Cost", flow.total, "Optimal Flows",
                                       {"Arc", "From Node", "To Node", "Lower Bound", "Upper Bound", "Cost", "Flow"}, m);
    // Flows come back with the lower bounds added in, so they can be shown beside the bounds as
    // given.
    write_arc_rows(report, arcs, {&lower, &upper, &cost, &flow.flows});
    return report;
}

VELQUOR_FUNCTION(netflow_solver,
                 " Solves a minimum or maximum cost network flow problem: to find optimal flows that minimize or maximize the total cost ",
                 range("arcCapacityAndCost",
                       " Each arc's capacity constraints and cost in 5 columns: from node, to node, lower bound, upper bound, cost "),
                 range("nodeNetSupplies",
                       " Optional: each node's net supply (outflow - inflow) in 2 columns: node, net supply. The net supply is 0 for the omitted node. Default: empty "),
                 range("minOrMax",
                       " Optional: the objective to seek. MIN for minimizing or MAX for maximizing the total cost. Default: MIN "))

CellMatrix maxflow_solver(const CellMatrix& arcCapacity, const CellMatrix& startNode, const CellMatrix& endNode) {
    const network_arcs arcs =
        read_network_arcs(arcCapacity, 4, "arcCapacity must have 4 columns: from node, to node, lower bound, upper bound");
    const std::size_t m = arcs.arc_count();
    const std::vector<double>&lower = arcs.values[0], &upper = arcs.values[1];
    // Both endpoints must be names from arcCapacity, else read_endpoints throws naming that range.
    const auto [start, end] = read_endpoints(arcs, startNode, endNode, "arcCapacity");
    // max_network_flow adds a return arc from end to start with cost -1 per unit, and reports the
    // negated cost, which is the flow through that arc.
    const network_flow_result flow = max_network_flow(arcs, start, end);

    CellMatrix report = network_report("Solution to the Maximum Flow Problem", "Total Flow", flow.total,
                                       "Optimal Flows",
                                       {"Arc", "From Node", "To Node", "Lower Bound", "Upper Bound", "Flow"}, m);
    write_arc_rows(report, arcs, {&lower, &upper, &flow.flows});
    return report;
}

VELQUOR_FUNCTION(maxflow_solver,
                 " Solves a maximum flow problem: to find optimal flows that maximize the total flows from the start node to the end node ",
                 range("arcCapacity", " Each arc's capacity constraints in 4 columns: from node, to node, lower bound, upper bound "),
                 range("startNode", " The start node "), range("endNode", " The end node "))

CellMatrix shortest_path_solver(const CellMatrix& arcDistance, const CellMatrix& startNode, const CellMatrix& endNode) {
    const network_arcs arcs =
        read_network_arcs(arcDistance, 3, "arcDistance must have 3 columns: from node, to node, distance");
    const std::vector<double>& distance = arcs.values[0];
    const auto [start, end] = read_endpoints(arcs, startNode, endNode, "arcDistance");
    // The path is one unit of flow from start to end over capacity-1 arcs that cost their
    // distance, so path.total is the summed distance of the arcs used.
    const shortest_path_result path = shortest_network_path(arcs, start, end);

    // The report is sized for path.steps, the number of arcs that carry flow in the solution.
    CellMatrix report = network_report("Solution to the Shortest Path Problem", "Total Distance", path.total,
                                       "Optimal Path", {"Arc", "From Node", "To Node", "Distance"}, path.steps);
    // A walk that stops early leaves the rows below it empty.
    for (std::size_t p = 1; p <= path.path.size(); ++p) {
        const std::size_t i = path.path[p - 1];
        // Step p goes to row 4 + p, with its step number in column 0, then the arc's from name, to
        // name and distance.
        report(4 + p, 0) = static_cast<double>(p);
        report(4 + p, 1) = arcs.from_names[i];
        report(4 + p, 2) = arcs.to_names[i];
        report(4 + p, 3) = distance[i];
    }
    return report;
}

VELQUOR_FUNCTION(shortest_path_solver,
                 " Solves the shortest path problem: to find the shortest path from the start node to the end node ",
                 range("arcDistance", " Each arc's distance in 3 columns: from node, to node, distance "),
                 range("startNode", " The start node "), range("endNode", " The end node "))

}  // namespace velquor
