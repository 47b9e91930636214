// Worksheet function PCA: the eigen decomposition of the covariance, correlation or given matrix.
#pragma once

#include "platform/xlw/CellMatrix.h"

namespace velquor {

CellMatrix PCA(const CellMatrix& inputData, const CellMatrix& covOrCorr);

}  // namespace velquor
