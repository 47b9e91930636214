/*
 * Lays out an allocation as a CellMatrix. Row 0 holds the title, row 2 the total cost, row 3 the
 * block title, and row 4 the column labels. One labelled row per source follows from row 5, with a
 * Total row and column summing the allocation. For 2 rows and 3 columns the report is 8 by 5, with
 * totals in row 7 and column 4. allocation needs at least n rows of m values.
 */
#include "allocation_report.h"

namespace velquor {

CellMatrix allocation_report(const char* title, const char* block_title, double total,
                             const std::vector<std::string>& row_labels, const std::vector<std::string>& column_labels,
                             const row_matrix& allocation) {
    const std::size_t n = row_labels.size(), m = column_labels.size();
    CellMatrix report(n + 6, m + 2);
    report(0, 0) = title;
    report(2, 0) = "Total Cost";
    report(2, 1) = total;
    report(3, 0) = block_title;
    for (std::size_t j = 0; j < m; ++j) report(4, 1 + j) = column_labels[j];
    report(4, m + 1) = "Total";
    // The totals row is the last one, just below the allocation rows.
    report(n + 5, 0) = "Total";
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
        // grand_total sums the row totals, which equals the sum of the column totals written
        // below.
        grand_total += row_total;
    }
    for (std::size_t j = 0; j < m; ++j) report(n + 5, 1 + j) = column_totals[j];
    report(n + 5, m + 1) = grand_total;
    return report;
}

}  // namespace velquor
