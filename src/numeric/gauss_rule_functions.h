#pragma once

#include "platform/xlw/CellMatrix.h"

namespace velquor {

// The n-point rule as a table: a title row, then the point number, abscissa and weight per row.
CellMatrix gauss_legendre(const CellMatrix& numPoints, const CellMatrix& lower, const CellMatrix& upper);
CellMatrix gauss_laguerre(const CellMatrix& numPoints);
CellMatrix gauss_hermite(const CellMatrix& numPoints);

}  // namespace velquor
