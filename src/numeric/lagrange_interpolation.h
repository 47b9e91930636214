#pragma once

#include "platform/xlw/CellMatrix.h"

namespace velquor {

// The interpolating polynomial's coefficients and its terms, for data points in two headed columns.
CellMatrix Lagrange_interpolation(const CellMatrix& x, const CellMatrix& y);

}  // namespace velquor
