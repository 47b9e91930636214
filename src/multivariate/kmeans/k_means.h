// Worksheet functions k_means (a range with a header row) and k_means_from_file (named
// variables of a delimited file), and the report core they share.
#pragma once

#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

CellMatrix k_means(const CellMatrix& x, const CellMatrix& numClusters, const CellMatrix& seed,
                   const CellMatrix& showAssignments);
CellMatrix k_means_from_file(const std::string& filename, const CellMatrix& varNames, const CellMatrix& numClusters,
                             const CellMatrix& seed, const CellMatrix& delimiter, const CellMatrix& showAssignments);

// Checks the remaining arguments, clusters and writes the report, which ends with
// "End of output: k_means" for both functions.
CellMatrix k_means_report(const std::vector<std::string>& names, const row_matrix& X, const CellMatrix& numClusters,
                          const CellMatrix& seed, const CellMatrix& showAssignments);

}  // namespace velquor
