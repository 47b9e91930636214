// Worksheet functions of linear, quadratic and complementarity programming, the efficient
// frontier and the Black-Litterman model.
#pragma once

#include "platform/xlw/CellMatrix.h"

namespace velquor {

// Reports an (n + 2) by 2 range: a status text, then the headings X and Objective function, the n
// values of x down the first column and the objective beside the first value. On failure only the
// status text is set.
CellMatrix linear_prog(const CellMatrix& c, const CellMatrix& constraints, const CellMatrix& maxOrMin);
// Reports w and z side by side under their headings, or a single No solution cell.
CellMatrix lcp(const CellMatrix& m, const CellMatrix& q);
CellMatrix quadratic_prog(const CellMatrix& c, const CellMatrix& H, const CellMatrix& constraints,
                          const CellMatrix& minOrMax);
CellMatrix efficient_frontier(const CellMatrix& assetReturns, const CellMatrix& assetCov,
                              const CellMatrix& portfolioMinReturn, const CellMatrix& portfolioMaxReturn,
                              const CellMatrix& numberOfPoints, const CellMatrix& allowNegativeWeights);
CellMatrix Black_Litterman(const CellMatrix& assetReturns, const CellMatrix& assetCov,
                           const CellMatrix& viewAssetWeights, const CellMatrix& viewReturns,
                           const CellMatrix& viewCov, const CellMatrix& viewConfidenceLevels,
                           const CellMatrix& riskAversionCoef, const CellMatrix& tau);

}  // namespace velquor
