/*
 * Builds the frame shared by the network reports. Row 0 holds the title, row 2 the total's label
 * and value, row 3 the block title and row 4 the headers, with row 1 left blank. write_arc_rows
 * then fills one numbered body row per arc, starting at row 5.
 */
#include "network_report.h"

namespace velquor {

CellMatrix network_report(const char* title, const char* total_label, double total, const char* block_title,
                          std::initializer_list<const char*> headers, std::size_t body_rows) {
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
        // Each vector must hold at least arc_count() elements, and the report needs 3 +
        // values.size() columns.
        for (const std::vector<double>* column : values) report(5 + i, j++) = (*column)[i];
    }
}

}  // namespace velquor
