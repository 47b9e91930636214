// Worksheet function factor_analysis: principal factors of the covariance, correlation or given
// matrix, rotated, with their communalities and explained variance.
#pragma once

#include "platform/xlw/CellMatrix.h"

namespace velquor {

CellMatrix factor_analysis(const CellMatrix& inputData, const CellMatrix& numFactors, const CellMatrix& covOrCorr);

}  // namespace velquor
