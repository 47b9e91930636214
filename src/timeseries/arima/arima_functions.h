// The worksheet functions of the ARMA algebra: each takes the cell tables of its argument
// ranges and returns one bare table (no title block, no end marker row).
#pragma once

#include "platform/xlw/CellMatrix.h"

namespace velquor {

// arma_to_ma and arma_to_ar both take an AR list, an MA list and a maxLag range.
CellMatrix arma_to_ma(const CellMatrix& ar, const CellMatrix& ma, const CellMatrix& maxLag);
CellMatrix arma_to_ar(const CellMatrix& ar, const CellMatrix& ma, const CellMatrix& maxLag);
// acf_of_arma takes sigma and a maxLag range in addition to the two coefficient lists.
CellMatrix acf_of_arma(const CellMatrix& ar, const CellMatrix& ma, const CellMatrix& sigma, const CellMatrix& maxLag);
// ddacf_of_arma takes the same coefficient lists and sigma as acf_of_arma, but no maxLag.
CellMatrix ddacf_of_arma(const CellMatrix& ar, const CellMatrix& ma, const CellMatrix& sigma);
// The orders p and q are not arguments here: they are read from the lengths of ar and ma, while d
// has its own range.
CellMatrix arima_forecast(const CellMatrix& x, const CellMatrix& numForecast, const CellMatrix& mean,
                          const CellMatrix& ar, const CellMatrix& d, const CellMatrix& ma, const CellMatrix& sigma);
// The regular arguments come first, then seasonalPeriod, seasonalAR, seasonalD and seasonalMA,
// with sigma last, in the same order as its registration.
CellMatrix sarima_forecast(const CellMatrix& x, const CellMatrix& numForecast, const CellMatrix& mean,
                           const CellMatrix& ar, const CellMatrix& d, const CellMatrix& ma,
                           const CellMatrix& seasonalPeriod, const CellMatrix& seasonalAR, const CellMatrix& seasonalD,
                           const CellMatrix& seasonalMA, const CellMatrix& sigma);
// Takes the orders p, d and q as ranges instead of coefficient lists, together with a bounds
// range, a generation limit and a seed.
CellMatrix arima(const CellMatrix& x, const CellMatrix& hasMean, const CellMatrix& p, const CellMatrix& d,
                 const CellMatrix& q, const CellMatrix& numForecast, const CellMatrix& lowerAndUpperBound,
                 const CellMatrix& maxNumGenerations, const CellMatrix& seed, const CellMatrix& showDetails);
// The seasonal orders sit between q and numForecast, in the order period, P, D, Q.
CellMatrix sarima(const CellMatrix& x, const CellMatrix& hasMean, const CellMatrix& p, const CellMatrix& d,
                  const CellMatrix& q, const CellMatrix& seasonalPeriod, const CellMatrix& seasonalP,
                  const CellMatrix& seasonalD, const CellMatrix& seasonalQ, const CellMatrix& numForecast,
                  const CellMatrix& lowerAndUpperBound, const CellMatrix& maxNumGenerations, const CellMatrix& seed,
                  const CellMatrix& showDetails);
// Takes the same model arguments as arima_forecast, with numPoints and seed in place of x and
// numForecast.
CellMatrix arima_simulate(const CellMatrix& numPoints, const CellMatrix& mean, const CellMatrix& ar, const CellMatrix& d,
                          const CellMatrix& ma, const CellMatrix& sigma, const CellMatrix& seed);
// Takes the model arguments of sarima_forecast, with numPoints and seed in place of x and
// numForecast.
CellMatrix sarima_simulate(const CellMatrix& numPoints, const CellMatrix& mean, const CellMatrix& ar,
                           const CellMatrix& d, const CellMatrix& ma, const CellMatrix& seasonalPeriod,
                           const CellMatrix& seasonalAR, const CellMatrix& seasonalD, const CellMatrix& seasonalMA,
                           const CellMatrix& sigma, const CellMatrix& seed);

}  // namespace velquor
