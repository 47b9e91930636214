/*
 * Lays out the binary and continuous performance statistics in a cell table. Each writer first
 * runs its compute function, then sizes the output from the gains table's row count. It fills
 * fixed labelled rows and then copies the table below a header row. The table's last row is
 * relabelled Total, and the function name goes after the end marker two rows below it.
 */
#include "models/eval/performance_reports.h"

#include <cstdint>

#include "addin/report_table.h"
#include "models/eval/bin_performance.h"
#include "models/eval/cont_performance.h"

namespace velquor {

namespace {

// The 13 headers in the column order of bin_table.
const char* const bin_headers[bin_table::width] = {"Decile",       "Freq",     "Bad",     "Min_Score", "Max_Score",
                                                   "Mean_Score",   "Mean_Bad", "Cum_Freq", "Cum_Bad",  "Cum_Bad_Rate",
                                                   "Cum_Rate",     "KS",       "Cum_Lift"};

// The 9 headers in the column order of gains_table::column.
const char* const gains_headers[gains_table::width] = {"Decile",     "Freq",        "Min_Score",
                                                       "Max_Score",  "Mean_Score",  "Mean_Actual",
                                                       "Std_Actual", "Cum_Mean_Actual", "Cum_Lift"};

}  // namespace

void write_bin_performance_report(const row_matrix& rows, int numBins, std::string title, std::string functionName,
                                  CellMatrix& out) {
    binPerformanceStats stats;
    compute_bin_performance(rows, numBins, stats);
    // The last table row is the total, so bins counts the group rows only.
    const std::size_t table_rows = stats.binTable.size(), bins = table_rows - 1;
    // Rows 0 to 7 hold the title, the pair statistics and the header row, and the table starts at
    // row 8. With 10 bins the table has 11 rows, the marker falls at row 20, and 21 rows are
    // allocated.
    reset_output_table(out, static_cast<std::uint32_t>(table_rows + 10), bin_table::width);

    out(0, 0) = title + " Performance";
    // Each entry fills one row of four cells: a label and value on the left, another pair on the
    // right.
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
    // Replaces the total row's number in column 0 with a label.
    out(8 + bins, 0) = "Total";
    out(10 + bins, 0) = end_of_output_marker + functionName;
}

void write_cont_performance_report(const row_matrix& rows, const int& numParams, int numBins, std::string title,
                                   std::string functionName, CellMatrix& out) {
    contPerformanceStats stats;
    compute_cont_performance(rows, numParams, numBins, stats);
    const std::size_t table_rows = stats.gainsTable.size(), bins = table_rows - 1;
    // The fixed rows run to 21 and the table starts at row 22. With 10 bins the marker falls at
    // row 34, which is the last of the 35 rows allocated.
    reset_output_table(out, static_cast<std::uint32_t>(table_rows + 24), gains_table::width);

    // Degrees of freedom as whole numbers, from the record's counts.
    const double n = stats.numRecords, p = stats.numParams;
    out(0, 0) = title + " Performance";
    out(2, 0) = "Analysis of Variance";
    out(4, 0) = "Number of Records";
    out(4, 1) = n;
    out(5, 0) = "Number of Parameters";
    out(5, 1) = p;
    out(6, 0) = "R-Square";
    out(6, 1) = stats.rSquare;
    out(7, 0) = "Adj R-Square";
    out(7, 1) = stats.adjRSquare;

    const char* const anova_headers[] = {"DF", "Sum", "Mean", "F Value", "P Value"};
    for (std::size_t j = 0; j < 5; ++j) out(9, j + 1) = anova_headers[j];
    out(10, 0) = "SSR";
    // The model has p - 1 degrees of freedom. That is at least 1 when numParams comes through
    // parameter_count.
    out(10, 1) = p - 1.0;
    out(10, 2) = stats.ssr;
    out(10, 3) = stats.ssr / (p - 1.0);
    // F and its p value appear only on the SSR row.
    out(10, 4) = stats.fValue;
    out(10, 5) = stats.pValue;
    out(11, 0) = "SSE";
    out(11, 1) = n - p;
    out(11, 2) = stats.sse;
    // As with RMSE, the error mean is 0 when there are no residual degrees of freedom.
    out(11, 3) = n > p ? stats.sse / (n - p) : 0.0;
    out(12, 0) = "SST";
    out(12, 1) = n - 1.0;
    out(12, 2) = stats.sst;
    out(12, 3) = stats.sst / (n - 1.0);

    out(14, 0) = "RMSE";
    out(14, 1) = stats.rmse;
    out(15, 0) = "Y-actual Mean";
    out(15, 1) = stats.yMean;
    out(16, 0) = "Y-predicted Mean";
    out(16, 1) = stats.yPredMean;
    out(17, 0) = "Coeff Var";
    out(17, 1) = stats.coeffVar;

    out(19, 0) = "Gains Chart";
    for (std::size_t j = 0; j < gains_table::width; ++j) out(21, j) = gains_headers[j];
    for (std::size_t b = 0; b < table_rows; ++b)
        for (std::size_t j = 0; j < gains_table::width; ++j) out(22 + b, j) = stats.gainsTable[b][j];
    // Overwrites the total row's decile of 0 with the label.
    out(22 + bins, 0) = "Total";
    out(24 + bins, 0) = end_of_output_marker + functionName;
}

}  // namespace velquor
