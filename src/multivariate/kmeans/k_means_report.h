// The core that k_means and k_means_from_file share: checks the remaining arguments, clusters
// and writes the report, which ends with "End of output: k_means" for both.
#pragma once

#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

CellMatrix k_means_report(const std::vector<std::string>& names, const row_matrix& X, const CellMatrix& numClusters,
                          const CellMatrix& seed, const CellMatrix& showAssignments);

}  // namespace velquor
