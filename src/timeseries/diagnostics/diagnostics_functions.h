// The worksheet functions of the series diagnostics: each takes the cell tables of its argument
// ranges and returns one bare table (no title block, no end marker row).
#pragma once

#include <vector>

#include "platform/xlw/CellMatrix.h"

namespace velquor {

CellMatrix ts_acf(const CellMatrix& x, const CellMatrix& maxLag);
CellMatrix ts_pacf(const CellMatrix& x, const CellMatrix& maxLag);
CellMatrix ts_ccf(const CellMatrix& x, const CellMatrix& y, const CellMatrix& maxLag);
CellMatrix Box_white_noise_test(const CellMatrix& x, const CellMatrix& maxLag, const CellMatrix& method,
                                const CellMatrix& numParams);
CellMatrix ts_diff(const CellMatrix& x, const CellMatrix& lag, const CellMatrix& order);
CellMatrix ts_sma(const CellMatrix& x, const CellMatrix& n);
CellMatrix Mann_Kendall_trend_test(const CellMatrix& x, const CellMatrix& frequency);
CellMatrix ADF_test(const CellMatrix& x, const CellMatrix& maxLag, const CellMatrix& timeTerms);
CellMatrix detect_outlier(const CellMatrix& x, const CellMatrix& numPoints, const CellMatrix& numStdDev);

// The core of ts_acf (isAcf) and ts_pacf: replaces result by the table for lags up to maxLag,
// which lies within 0 ... n - 1.
void acf_pacf_table(const std::vector<double>& x, int maxLag, bool isAcf, CellMatrix& result);

}  // namespace velquor
