/*
 * Spreadsheet entry point for minimum or maximum cost network flow. It reads a five-column arc
 * range and an optional node supply range given by name, builds the core's numeric arc table, and
 * solves it with solve_min_cost_flow. Maximising negates the costs going in and the total coming
 * out; the report lists each arc's bounds, its original cost and its flow.
 */
#include "addin/arg_converters.h"
#include "addin/cell_values.h"
#include "addin/frame.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "optim/network/min_cost_flow.h"
#include "optim/network/network_arcs.h"
#include "optim/network/network_functions.h"
#include "optim/network/network_report.h"
#include "optim/network/objective_sense.h"

namespace velquor {

namespace {

// Rows (node number, supply) from the optional two-column supplies range.
row_matrix node_supplies(const CellMatrix& range, const network_arcs& arcs) {
    row_matrix table;
    // Missing supplies mean every node has net supply 0.
    if (is_empty_argument(range)) return table;
    if (range.ColumnsInStructure() != 2) throw velquor::error("nodeNetSupplies must have 2 columns: node, net supply");
    std::vector<double> supplies;
    std::vector<std::string> names;
    column_j_to_vector(range, 1, supplies);
    column_j_to_text_vector(range, 0, names);
    table.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        trim_string(names[i], 0);
        // Names are matched after the same trimming as arc names; 0 means the name is not an arc
        // node.
        const uint32_t node = node_number_of(arcs, names[i]);
        if (node == 0)
            throw velquor::error("The node " + names[i] + " in nodeNetSupplies is not in arcCapacityAndCost");
        // Rows keep input order and duplicates; the core sums the supplies of repeated nodes.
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
    const std::vector<double>&lower = arcs.values[0], &upper = arcs.values[1], &cost = arcs.values[2];
    const row_matrix nodes = node_supplies(nodeNetSupplies, arcs);
    const bool maximise = read_maximise(minOrMax, "Valid input of minOrMax is MIN or MAX");

    // The core minimises: a maximum is the minimum of the negated costs.
    row_matrix table = arc_table(arcs, 0);
    for (std::size_t i = 0; i < m; ++i) {
        table[i][2] = lower[i];
        table[i][3] = upper[i];
        table[i][4] = maximise ? -cost[i] : cost[i];
    }
    std::vector<double> flows;
    double total = 0.0;
    const std::string message =
        solve_min_cost_flow(arcs.node_count(), static_cast<uint32_t>(m), nodes, table, flows, total);
    if (!message.empty()) throw velquor::error(message);
    // The total came from the negated costs, so negating it gives the maximum in the user's cost
    // sense; for example, -12 becomes 12.
    if (maximise) total = 0.0 - total;

    CellMatrix report = network_report(maximise ? "Solution to the Maximum Cost Network Flow Problem"
                                                : "Solution to the Minimum Cost Network Flow Problem",
                                       "Total Cost", total, "Optimal Flows",
                                       {"Arc", "From Node", "To Node", "Lower Bound", "Upper Bound", "Cost", "Flow"}, m);
    // The report shows the original costs, not the negated ones, and the flows include the lower
    // bounds.
    write_arc_rows(report, arcs, {&lower, &upper, &cost, &flows});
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

}  // namespace velquor
