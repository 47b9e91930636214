// The worksheet functions of the smoothers: each takes the cell tables of its argument ranges
// and returns a bare two-column table (a header row, then one row per value).
#pragma once

#include "platform/xlw/CellMatrix.h"

namespace velquor {

CellMatrix HP_filter(const CellMatrix& x, const CellMatrix& lambda);
CellMatrix lowess(const CellMatrix& x, const CellMatrix& y, const CellMatrix& xForSmoothing,
                  const CellMatrix& fraction, const CellMatrix& degree);
CellMatrix natural_cubic_spline(const CellMatrix& xKnots, const CellMatrix& yKnots, const CellMatrix& x);

}  // namespace velquor
