// The network functions below the worksheet: arcs between named nodes, and the minimum-cost,
// maximum and shortest-path flows over them, each solved by the minimum-cost-flow core.
// Names are trimmed and compared exactly; the from-nodes are numbered first (1, 2, ... in order
// of first appearance), then the nodes met only as to-nodes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/row_matrix.h"

namespace velquor {

struct network_arcs {
    std::vector<std::string> from_names, to_names;
    std::vector<uint32_t> from, to;      // node numbers
    row_matrix values;                   // the numeric columns, one vector per column
    std::unordered_map<std::string, uint32_t> node_numbers;
    uint32_t node_count() const { return static_cast<uint32_t>(node_numbers.size()); }
    std::size_t arc_count() const { return from.size(); }
};

// Trims the from-names, then the to-names, and numbers their nodes; an empty one throws
// "from node in arc k is empty" or "to node in arc k is empty".
void number_network_nodes(network_arcs& arcs);

// The number of a trimmed name, 0 when the network has no such node.
uint32_t node_number_of(const network_arcs& arcs, const std::string& name);

// The arc table of the minimum-cost-flow core: one row per arc (from, to, 0, 0, 0), plus
// extra_rows rows of zeros; the caller fills bounds and costs.
row_matrix arc_table(const network_arcs& arcs, std::size_t extra_rows);

// The flow of every arc and the objective's total; a failure of the core throws its message.
struct network_flow_result {
    std::vector<double> flows;
    double total = 0.0;
};

// Arc values: lower bound, upper bound, cost. nodes: rows (node number, net supply). The
// cheapest (maximise: the dearest) flow and its total cost.
network_flow_result min_cost_network_flow(const network_arcs& arcs, const row_matrix& nodes, bool maximise);

// Arc values: lower bound, upper bound. The largest flow from start to end; total is that flow.
network_flow_result max_network_flow(const network_arcs& arcs, uint32_t start, uint32_t end);

// Arc values: distance. total is the path's length; steps the number of arcs carrying flow;
// path the arcs walked from the start, which stops early where flow off the path (a cycle of
// zero or negative length) leaves no flowing arc out of the current node.
struct shortest_path_result {
    double total = 0.0;
    std::size_t steps = 0;
    std::vector<std::size_t> path;
};
shortest_path_result shortest_network_path(const network_arcs& arcs, uint32_t start, uint32_t end);

}  // namespace velquor
