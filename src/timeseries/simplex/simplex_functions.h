// The worksheet functions of the estimators on the Nelder-Mead minimiser: each takes its
// arguments as cell tables and returns one bare table (no title block, no end marker row).
#pragma once

#include "platform/xlw/CellMatrix.h"

namespace velquor {

CellMatrix Holt_Winters(const CellMatrix& x, const CellMatrix& type, const CellMatrix& frequency,
                        const CellMatrix& numForecast, const CellMatrix& excludeList, const CellMatrix& force);
CellMatrix Holt_Winters_forecast(const CellMatrix& x, const CellMatrix& params, const CellMatrix& initialTrend,
                                 const CellMatrix& initialSeasonalIndices, const CellMatrix& numForecast,
                                 const CellMatrix& excludeList);
CellMatrix garch(const CellMatrix& returns, const CellMatrix& initialOmega, const CellMatrix& initialAlpha,
                 const CellMatrix& initialBeta);
CellMatrix stochastic_process(const CellMatrix& x, const CellMatrix& process);
CellMatrix stochastic_process_simulate(const CellMatrix& process, const CellMatrix& numPoints,
                                       const CellMatrix& initialValue, const CellMatrix& mu, const CellMatrix& sigma,
                                       const CellMatrix& shift, const CellMatrix& seed);

}  // namespace velquor
