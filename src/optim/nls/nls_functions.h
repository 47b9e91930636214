// Worksheet function that fits a model formula to data by nonlinear least squares.
#pragma once

#include "platform/xlw/CellMatrix.h"

namespace velquor {

CellMatrix nls_solver(const CellMatrix& func, const CellMatrix& params, const CellMatrix& x, const CellMatrix& y,
                      const CellMatrix& weight);

}  // namespace velquor
