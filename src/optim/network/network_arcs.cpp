/*
 * Reads an arc range into network_arcs: the numeric columns, the two name columns, and a map from
 * name to number that numbers from-names first and then new to-names. The other helpers look names
 * up in that map, read the two endpoint cells, and lay out the flow core's arc table from the node
 * numbers.
 */
#include "network_arcs.h"

#include "addin/arg_converters.h"
#include "addin/cell_values.h"
#include "addin/vector_converters.h"
#include "core/error.h"

namespace velquor {

namespace {

// Trims each name in place and numbers the new ones.
void number_names(std::vector<std::string>& names, const char* end_label, network_arcs& arcs,
                  std::vector<uint32_t>& numbers) {
    numbers.resize(names.size());
    for (std::size_t k = 0; k < names.size(); ++k) {
        trim_string(names[k], 0);
        if (names[k].empty())
            throw velquor::error(std::string(end_label) + " node in arc " + std::to_string(k + 1) + " is empty");
        const auto found = arcs.node_numbers.find(names[k]);
        // The new number is computed before insertion, so it is the map's old size plus 1; names
        // A, B, A get 1, 2, 1.
        numbers[k] = found != arcs.node_numbers.end()
                         ? found->second
                         : arcs.node_numbers.emplace(names[k], static_cast<uint32_t>(arcs.node_numbers.size() + 1))
                               .first->second;
    }
}

}  // namespace

network_arcs read_network_arcs(const CellMatrix& range, std::size_t columns, const std::string& shape_message) {
    if (range.RowsInStructure() < 1 || range.ColumnsInStructure() != columns) throw velquor::error(shape_message);
    network_arcs arcs;
    arcs.values.resize(columns - 2);
    // Column j, from 2 on, goes to values[j - 2].
    for (std::size_t j = 2; j < columns; ++j) column_j_to_vector(range, static_cast<int>(j), arcs.values[j - 2]);
    column_j_to_text_vector(range, 0, arcs.from_names);
    column_j_to_text_vector(range, 1, arcs.to_names);
    // Each row adds at most two new names, so this reserve covers every node.
    arcs.node_numbers.reserve(2 * range.RowsInStructure());
    number_names(arcs.from_names, "from", arcs, arcs.from);
    // From-names are numbered before to-names, so a node met only as a to-node gets a higher
    // number than every from-node.
    number_names(arcs.to_names, "to", arcs, arcs.to);
    return arcs;
}

uint32_t node_number_of(const network_arcs& arcs, const std::string& name) {
    const auto found = arcs.node_numbers.find(name);
    // 0 is never a real node number, so callers test for it as not found.
    return found == arcs.node_numbers.end() ? 0 : found->second;
}

network_endpoints read_endpoints(const network_arcs& arcs, const CellMatrix& startNode, const CellMatrix& endNode,
                                 const std::string& arcs_name) {
    std::string start_name, end_name;
    arg_cell_text(startNode, start_name, "startNode must be in one cell");
    arg_cell_text(endNode, end_name, "endNode must be in one cell");
    trim_string(start_name, 0);
    trim_string(end_name, 0);
    const network_endpoints ends{node_number_of(arcs, start_name), node_number_of(arcs, end_name)};
    if (ends.start == 0) throw velquor::error("The start node " + start_name + " is not in " + arcs_name);
    if (ends.end == 0) throw velquor::error("The end node " + end_name + " is not in " + arcs_name);
    return ends;
}

row_matrix arc_table(const network_arcs& arcs, std::size_t extra_rows) {
    // Node numbers are stored as doubles; the core truncates them back to whole numbers.
    row_matrix table(arcs.arc_count() + extra_rows, std::vector<double>(5, 0.0));
    for (std::size_t i = 0; i < arcs.arc_count(); ++i) {
        table[i][0] = arcs.from[i];
        table[i][1] = arcs.to[i];
    }
    return table;
}

}  // namespace velquor
