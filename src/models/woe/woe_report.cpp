/*
 * Builds a report table of the requested size, with the end-of-output marker and the label written
 * in the first column of its last row.
 */
#include "models/woe/woe_report.h"

#include <cstdint>

#include "addin/report_table.h"
#include "core/error.h"

namespace velquor {

const char* const woe_report_label = "Weight of Evidence";

CellMatrix new_woe_report(std::size_t rows, std::size_t columns) {
    if (rows > UINT32_MAX || columns > UINT32_MAX) throw velquor::error("The report is too large");
    CellMatrix report;
    reset_output_table(report, static_cast<uint32_t>(rows), static_cast<uint32_t>(columns));
    report(rows - 1, 0) = end_of_output_marker + woe_report_label;
    return report;
}

}  // namespace velquor
