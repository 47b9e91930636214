// The arcs that the network functions read from a range, one arc per row: a from-node and a
// to-node named by their cells, then numeric columns. Names are the cells' texts, trimmed and
// compared exactly; the from-nodes are numbered first (1, 2, ... in order of first
// appearance), then the nodes met only as to-nodes.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/row_matrix.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

struct network_arcs {
    std::vector<std::string> from_names, to_names;
    std::vector<uint32_t> from, to;      // node numbers
    row_matrix values;                   // the numeric columns, one vector per column
    std::unordered_map<std::string, uint32_t> node_numbers;
    uint32_t node_count() const { return static_cast<uint32_t>(node_numbers.size()); }
    std::size_t arc_count() const { return from.size(); }
};

// A range of at least one row and exactly `columns` columns (else the shape message); the
// numeric columns read direct, then the from-names and the to-names, each empty one throwing
// "from node in arc k is empty" or "to node in arc k is empty".
network_arcs read_network_arcs(const CellMatrix& range, std::size_t columns, const std::string& shape_message);

// The number of a trimmed name, 0 when the network has no such node.
uint32_t node_number_of(const network_arcs& arcs, const std::string& name);

// The start and end nodes of a path or flow, each a one-cell argument naming a node (any
// cell kind, trimmed): "startNode must be in one cell", "endNode must be in one cell", then
// "The start node " + name + " is not in " + arcs_name, and the same for the end node.
struct network_endpoints {
    uint32_t start, end;
};
network_endpoints read_endpoints(const network_arcs& arcs, const CellMatrix& startNode, const CellMatrix& endNode,
                                 const std::string& arcs_name);

// The arc table of the minimum-cost-flow core: one row per arc (from, to, 0, 0, 0), plus
// extra_rows rows of zeros; the caller fills bounds and costs.
row_matrix arc_table(const network_arcs& arcs, std::size_t extra_rows);

}  // namespace velquor
