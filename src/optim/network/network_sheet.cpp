/*
 * Reads the network solvers' worksheet arguments and lays out their reports. read_network_arcs
 * turns an arc range into numeric columns and numbered nodes, and read_endpoints must come after
 * it, because it looks the start and end names up in those numbers. allocation_report,
 * network_report and write_arc_rows place the totals and rows into a CellMatrix.
 */
#include "optim/network/network_sheet.h"

#include "addin/arg_converters.h"
#include "addin/cell_values.h"
#include "addin/vector_converters.h"
#include "core/error.h"

namespace velquor {

// sense starts as MIN, which gives the empty-cell default. Upper-casing makes min, Min and MIN
// alike, and any other text throws the caller's message.
bool read_maximise(const CellMatrix& minOrMax, const std::string& message) {
    std::string sense = "MIN";
    arg_to_string(minOrMax, sense, message);
    for (char& c : sense) c = ascii_toupper(c);
    if (sense != "MIN" && sense != "MAX") throw velquor::error(message);
    return sense == "MAX";
}

// columns must be at least 2. values gets one vector per column after the two name columns; for
// example, 5 columns fill values[0..2] from columns 2, 3 and 4.
network_arcs read_network_arcs(const CellMatrix& range, std::size_t columns, const std::string& shape_message) {
    if (range.RowsInStructure() < 1 || range.ColumnsInStructure() != columns) throw velquor::error(shape_message);
    network_arcs arcs;
    arcs.values.resize(columns - 2);
    for (std::size_t j = 2; j < columns; ++j) column_j_to_vector(range, static_cast<int>(j), arcs.values[j - 2]);
    column_j_to_text_vector(range, 0, arcs.from_names);
    column_j_to_text_vector(range, 1, arcs.to_names);
    // Numbering needs both name columns read first, because from-nodes are numbered before nodes
    // met only as to-nodes.
    number_network_nodes(arcs);
    return arcs;
}

network_endpoints read_endpoints(const network_arcs& arcs, const CellMatrix& startNode, const CellMatrix& endNode,
                                 const std::string& arcs_name) {
    std::string start_name, end_name;
    arg_cell_text(startNode, start_name, "startNode must be in one cell");
    arg_cell_text(endNode, end_name, "endNode must be in one cell");
    trim_string(start_name, 0);
    trim_string(end_name, 0);
    // node_number_of returns 0 for an unknown name, and real node numbers start at 1, so 0 marks a
    // missing node.
    const network_endpoints ends{node_number_of(arcs, start_name), node_number_of(arcs, end_name)};
    if (ends.start == 0) throw velquor::error("The start node " + start_name + " is not in " + arcs_name);
    if (ends.end == 0) throw velquor::error("The end node " + end_name + " is not in " + arcs_name);
    return ends;
}

CellMatrix allocation_report(const char* title, const char* block_title, double total,
                             const std::vector<std::string>& row_labels, const std::vector<std::string>& column_labels,
                             const row_matrix& allocation) {
    const std::size_t n = row_labels.size(), m = column_labels.size();
    // The report has n + 6 rows and m + 2 columns. For example, 2 sources and 3 destinations give
    // 8 x 5: body rows 5 and 6, totals in row 7 and column 4, with cell (4, 0) left blank.
    CellMatrix report(n + 6, m + 2);
    report(0, 0) = title;
    report(2, 0) = "Total Cost";
    report(2, 1) = total;
    report(3, 0) = block_title;
    for (std::size_t j = 0; j < m; ++j) report(4, 1 + j) = column_labels[j];
    report(4, m + 1) = "Total";
    report(n + 5, 0) = "Total";
    // Row and column totals are summed in the same pass that copies the cells, so the grand total
    // equals the sum of all allocations.
    std::vector<double> column_totals(m, 0.0);
    double grand_total = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        report(5 + i, 0) = row_labels[i];
        double row_total = 0.0;
        for (std::size_t j = 0; j < m; ++j) {
            report(5 + i, 1 + j) = allocation[i][j];
            row_total += allocation[i][j];
            column_totals[j] += allocation[i][j];
        }
        report(5 + i, m + 1) = row_total;
        grand_total += row_total;
    }
    for (std::size_t j = 0; j < m; ++j) report(n + 5, 1 + j) = column_totals[j];
    report(n + 5, m + 1) = grand_total;
    return report;
}

CellMatrix network_report(const char* title, const char* total_label, double total, const char* block_title,
                          std::initializer_list<const char*> headers, std::size_t body_rows) {
    // The report is body_rows + 5 rows tall; callers write body row p at row 4 + p, counting p
    // from 1.
    CellMatrix report(body_rows + 5, headers.size());
    report(0, 0) = title;
    report(2, 0) = total_label;
    report(2, 1) = total;
    report(3, 0) = block_title;
    std::size_t j = 0;
    for (const char* header : headers) report(4, j++) = header;
    return report;
}

void write_arc_rows(CellMatrix& report, const network_arcs& arcs,
                    std::initializer_list<const std::vector<double>*> values) {
    for (std::size_t i = 0; i < arcs.arc_count(); ++i) {
        report(5 + i, 0) = static_cast<double>(i + 1);
        report(5 + i, 1) = arcs.from_names[i];
        report(5 + i, 2) = arcs.to_names[i];
        std::size_t j = 3;
        for (const std::vector<double>* column : values) report(5 + i, j++) = (*column)[i];
    }
}

}  // namespace velquor
