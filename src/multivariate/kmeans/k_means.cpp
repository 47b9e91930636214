#include "multivariate/kmeans/k_means.h"

#include <vector>

#include "addin/frame.h"
#include "addin/table_converters.h"
#include "data/delimited_file.h"
#include "data/file_arguments.h"
#include "multivariate/kmeans/k_means_report.h"

namespace velquor {

CellMatrix k_means(const CellMatrix& x, const CellMatrix& numClusters, const CellMatrix& seed,
                   const CellMatrix& showAssignments) {
    std::vector<std::string> names;
    row_matrix X;
    range_to_table(x, names, X);
    return k_means_report(names, X, numClusters, seed, showAssignments);
}

CellMatrix k_means_from_file(const std::string& filename, const CellMatrix& varNames, const CellMatrix& numClusters,
                             const CellMatrix& seed, const CellMatrix& delimiter, const CellMatrix& showAssignments) {
    const char delimiter_char = parse_delimiter(delimiter);
    std::vector<std::string> names;
    row_matrix X;
    load_x_from_file(filename, delimiter_char, varNames, names, X);
    return k_means_report(names, X, numClusters, seed, showAssignments);
}

namespace {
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
