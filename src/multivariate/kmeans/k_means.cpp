/*
 * Turns worksheet or file input into a k-means report. Both entry points reduce their input to
 * variable names and a record matrix, then k_means_report checks the cluster count, seed and
 * display flag, sizes the table, runs k_means_cluster and writes the blocks. The centroid block
 * has one row per cluster with its count. The variance block splits the per-record total sum of
 * squares into within and between parts. The optional assignment block lists every record with its
 * 1-based cluster, and each report ends two rows below its last line with the end-of-output
 * marker.
 */
#include "multivariate/kmeans/k_means.h"

#include <vector>

#include "addin/arg_converters.h"
#include "addin/frame.h"
#include "addin/report_table.h"
#include "addin/table_converters.h"
#include "core/error.h"
#include "core/sheet_limits.h"
#include "data/delimited_file.h"
#include "data/file_arguments.h"
#include "multivariate/kmeans/k_means_cluster.h"

namespace velquor {

namespace {

// Variable names start at column 2, after the Cluster and Count (or Record) columns.
void write_names(CellMatrix& table, std::size_t row, const std::vector<std::string>& names) {
    for (std::size_t j = 0; j < names.size(); ++j) table(row, j + 2) = names[j];
}

}  // namespace

CellMatrix k_means_report(const std::vector<std::string>& names, const row_matrix& X, const CellMatrix& numClusters,
                          const CellMatrix& seedArg, const CellMatrix& showAssignmentsArg) {
    const char* clusters_message = "numClusters must be a positive integer";
    int k = 0;
    // A value below 1 is refused with the same message that is handed to the parser.
    arg_to_int_required(numClusters, k, clusters_message);
    if (k < 1) throw velquor::error(clusters_message);
    // 100 is the seed whenever arg_to_int leaves seed as it is.
    int seed = 100;
    arg_to_int(seedArg, seed, "seed must be an integer");
    const char* show_message = "Input showAssignments must be either 1 or 0";
    int show = 0;
    arg_to_int(showAssignmentsArg, show, show_message);
    if (show != 0 && show != 1) throw velquor::error(show_message);

    const std::size_t kk = static_cast<std::size_t>(k);
    const std::size_t n = X.size(), p = names.size();
    // The centroids and the variance block, then with the assignments one row per record.
    const std::size_t rows = show ? n + kk + 13 : kk + 10, columns = p + 2;
    // More clusters than records are refused by the clustering, before it does any work.
    if (kk <= n) check_result_fits_sheet(rows, columns);
    // A negative seed wraps modulo 2^32 in the cast, so -1 seeds as 4294967295.
    const k_means_result r = k_means_cluster(kk, X, static_cast<std::uint32_t>(seed));

    // Example with k = 3 and n = 5 and no assignments: the centroids fill rows 3 to 5, the
    // variance block rows 7 to 10, and the marker lands on row 12, so 13 rows. Showing assignments
    // puts headers on rows k + 9 and k + 10, then n records, and moves the marker to row n + k +
    // 12.
    CellMatrix table(rows, columns);
    table(0, 0) = "k_means clustering";
    table(2, 0) = "Cluster";
    table(2, 1) = "Count";
    write_names(table, 2, names);
    for (std::size_t c = 0; c < kk; ++c) {
        // Cluster numbers are shown from 1, as the 0-based index plus one.
        table(3 + c, 0) = static_cast<double>(c + 1);
        table(3 + c, 1) = static_cast<double>(r.counts[c]);
        for (std::size_t j = 0; j < p; ++j) table(3 + c, j + 2) = r.centroids[c][j];
    }
    const std::size_t v = kk + 4;
    table(v, 0) = "Variance decomposition";
    table(v, 1) = "Variance";
    table(v, 2) = "Percent of total variance";
    table(v + 1, 0) = "Total";
    table(v + 1, 1) = r.total;
    table(v + 1, 2) = 1.0;
    table(v + 2, 0) = "Within classes";
    table(v + 2, 1) = r.within;
    // Shares are of r.total; the between part is the total less the within part, so the two shares
    // add to 1.
    table(v + 2, 2) = r.within / r.total;
    table(v + 3, 0) = "Between classes";
    table(v + 3, 1) = r.total - r.within;
    table(v + 3, 2) = 1.0 - r.within / r.total;

    // The row of the last written line: the Between classes row when no assignments are shown.
    std::size_t last = kk + 7;
    if (show) {
        table(kk + 9, 0) = "Assignments";
        table(kk + 10, 0) = "Cluster";
        table(kk + 10, 1) = "Record";
        write_names(table, kk + 10, names);
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t row = kk + 11 + i;
            // Assignments are 0-based and shown 1-based; each record's own values follow in the
            // name columns.
            table(row, 0) = static_cast<double>(r.assignments[i] + 1);
            table(row, 1) = static_cast<double>(i + 1);
            for (std::size_t j = 0; j < p; ++j) table(row, j + 2) = X[i][j];
        }
        last = kk + 10 + n;
    }
    // Two rows below the last line, which leaves one blank row.
    table(last + 2, 0) = end_of_output_marker + "k_means";
    return table;
}

CellMatrix k_means(const CellMatrix& x, const CellMatrix& numClusters, const CellMatrix& seed,
                   const CellMatrix& showAssignments) {
    std::vector<std::string> names;
    row_matrix X;
    // The names come from the range's header row, as declared for x.
    range_to_table(x, names, X);
    return k_means_report(names, X, numClusters, seed, showAssignments);
}

CellMatrix k_means_from_file(const std::string& filename, const CellMatrix& varNames, const CellMatrix& numClusters,
                             const CellMatrix& seed, const CellMatrix& delimiter, const CellMatrix& showAssignments) {
    // The delimiter is parsed before the file is read, so a bad delimiter is reported first.
    const char delimiter_char = parse_delimiter(delimiter);
    std::vector<std::string> names;
    row_matrix X;
    load_x_from_file(filename, delimiter_char, varNames, names, X);
    return k_means_report(names, X, numClusters, seed, showAssignments);
}

namespace {
// Shared by both registrations below.
const char* const k_clusters_help = " Number of clusters ";
const char* const k_show_help =
    " Optional: indicator (1 or 0) to show assignment of cluster for each record. 1 for yes, 0 for no . "
    "Default: 0 (no) ";
}  // namespace

VELQUOR_FUNCTION(k_means, " Performs K-means clustering analysis given a data table ",
                 range("x", " Input data of variables with headers in the first row "),
                 range("numClusters", k_clusters_help),
                 range("seed", " Optional: seed for randomizing initial cluster assignment. Default: 100 "),
                 range("showAssignments", k_show_help))
VELQUOR_FUNCTION(k_means_from_file, " Performs K-means clustering analysis given a data file ",
                 text("filename",
                      " Input data file name. The first line of the file is the header line with variable names "),
                 range("varNames", " Variable names in one row or one column "),
                 range("numClusters", k_clusters_help),
                 range("seed", " Optional: seed for the randomized initial cluster assignment. Default: 100 "),
                 range("delimiter",
                       " Optional: one character delimiter. 't' for a tab and 's' for a space. If the input is a "
                       "string, its first character is used. Default: comma for comma-separated-value (.csv) file "),
                 range("showAssignments", k_show_help))

}  // namespace velquor
