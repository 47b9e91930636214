// The layout shared by the network reports: a title, the total, the block title and the
// column headers, then one row per arc or path step.
#pragma once

#include <cstddef>
#include <initializer_list>

#include "optim/network/network_arcs.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

// body_rows + 5 rows, as many columns as headers; the body rows start at row 5, empty.
CellMatrix network_report(const char* title, const char* total_label, double total, const char* block_title,
                          std::initializer_list<const char*> headers, std::size_t body_rows);

// Body row i of an arc report: i + 1, the arc's from-name and to-name, then column k holds
// element i of values k.
void write_arc_rows(CellMatrix& report, const network_arcs& arcs,
                    std::initializer_list<const std::vector<double>*> values);

}  // namespace velquor
