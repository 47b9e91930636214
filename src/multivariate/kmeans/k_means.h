// Worksheet functions k_means (a range with a header row) and k_means_from_file (named
// variables of a delimited file).
#pragma once

#include <string>

#include "platform/xlw/CellMatrix.h"

namespace velquor {

CellMatrix k_means(const CellMatrix& x, const CellMatrix& numClusters, const CellMatrix& seed,
                   const CellMatrix& showAssignments);
CellMatrix k_means_from_file(const std::string& filename, const CellMatrix& varNames, const CellMatrix& numClusters,
                             const CellMatrix& seed, const CellMatrix& delimiter, const CellMatrix& showAssignments);

}  // namespace velquor
