// Worksheet functions cmds (classical) and mds (iterative) multidimensional scaling; both
// return the bare n x min(dim, n) table of coordinates.
#pragma once

#include "platform/xlw/CellMatrix.h"

namespace velquor {

CellMatrix cmds(const CellMatrix& distanceMatrix, const CellMatrix& dim);
CellMatrix mds(const CellMatrix& distanceMatrix, const CellMatrix& dim, const CellMatrix& maxIteration,
               const CellMatrix& seed);

}  // namespace velquor
