/*
 * Lays out a binary performance report in a cell matrix. The pair statistics fill four label-value
 * rows, then the gains table follows under a header row, with the total row labelled and an end
 * marker last. compute_bin_performance supplies every number shown.
 */
#include <cstdint>

#include "addin/report_table.h"
#include "models/eval/bin_performance.h"
#include "models/eval/performance_reports.h"

namespace velquor {

namespace {

const char* const bin_headers[bin_table::width] = {"Decile",       "Freq",     "Bad",     "Min_Score", "Max_Score",
                                                   "Mean_Score",   "Mean_Bad", "Cum_Freq", "Cum_Bad",  "Cum_Bad_Rate",
                                                   "Cum_Rate",     "KS",       "Cum_Lift"};

}  // namespace

void write_bin_performance_report(const row_matrix& rows, int numBins, std::string title, std::string functionName,
                                  CellMatrix& out) {
    binPerformanceStats stats;
    compute_bin_performance(rows, numBins, stats);
    // Layout: title in row 0, pair rows 2–5, headers in row 7, table rows from 8, and the marker
    // two rows after the total. With 10 bins that is 11 table rows and 21 sheet rows, hence
    // table_rows + 10.
    const std::size_t table_rows = stats.binTable.size(), bins = table_rows - 1;
    reset_output_table(out, static_cast<std::uint32_t>(table_rows + 10), bin_table::width);

    out(0, 0) = title + " Performance";
    const struct {
        const char* left_label;
        double left;
        const char* right_label;
        double right;
    } pair_rows[] = {{"%Concordant", stats.pctConcordant, "Somers' D", stats.somersD},
                     {"%Discordant", stats.pctDiscordant, "Gamma", stats.gamma},
                     {"%Tied", stats.pctTied, "Tau-a", stats.tauA},
                     {"#Pairs", stats.numPairs, "c", stats.cStatistic}};
    for (std::size_t i = 0; i < 4; ++i) {
        out(2 + i, 0) = pair_rows[i].left_label;
        out(2 + i, 1) = pair_rows[i].left;
        out(2 + i, 2) = pair_rows[i].right_label;
        out(2 + i, 3) = pair_rows[i].right;
    }

    for (std::size_t j = 0; j < bin_table::width; ++j) out(7, j) = bin_headers[j];
    for (std::size_t b = 0; b < table_rows; ++b)
        for (std::size_t j = 0; j < bin_table::width; ++j) out(8 + b, j) = stats.binTable[b][j];
    // The label goes into the total row's decile cell, which fill_bins leaves at 0.
    out(8 + bins, 0) = "Total";
    out(10 + bins, 0) = end_of_output_marker + functionName;
}

}  // namespace velquor
