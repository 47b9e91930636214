// The worksheet side of the network solvers: their arc, node and minOrMax arguments, and the
// layouts of their reports.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "optim/network/network_flows.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

// One text cell reading MIN or MAX in any letter case, or one empty cell for MIN; anything
// else throws the message. True for MAX.
bool read_maximise(const CellMatrix& minOrMax, const std::string& message);

// The arcs from a range, one arc per row: a from-node and a to-node named by their cells, then
// numeric columns. A range of at least one row and exactly `columns` columns (else the shape
// message); the numeric columns read direct, then the from-names and the to-names, each empty
// one throwing "from node in arc k is empty" or "to node in arc k is empty".
network_arcs read_network_arcs(const CellMatrix& range, std::size_t columns, const std::string& shape_message);

// The start and end nodes of a path or flow, each a one-cell argument naming a node (any
// cell kind, trimmed): "startNode must be in one cell", "endNode must be in one cell", then
// "The start node " + name + " is not in " + arcs_name, and the same for the end node.
struct network_endpoints {
    uint32_t start, end;
};
network_endpoints read_endpoints(const network_arcs& arcs, const CellMatrix& startNode, const CellMatrix& endNode,
                                 const std::string& arcs_name);

// The report of the transportation and assignment solvers: a title, the total cost, and the
// labelled allocation with the total of each row and column.
CellMatrix allocation_report(const char* title, const char* block_title, double total,
                             const std::vector<std::string>& row_labels, const std::vector<std::string>& column_labels,
                             const row_matrix& allocation);

// The layout shared by the network reports: a title, the total, the block title and the
// column headers, then one row per arc or path step. body_rows + 5 rows, as many columns as
// headers; the body rows start at row 5, empty.
CellMatrix network_report(const char* title, const char* total_label, double total, const char* block_title,
                          std::initializer_list<const char*> headers, std::size_t body_rows);

// Body row i of an arc report: i + 1, the arc's from-name and to-name, then column k holds
// element i of values k.
void write_arc_rows(CellMatrix& report, const network_arcs& arcs,
                    std::initializer_list<const std::vector<double>*> values);

}  // namespace velquor
