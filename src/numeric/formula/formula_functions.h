// The worksheet functions of the formula language.
#pragma once

#include "platform/xlw/CellMatrix.h"

namespace velquor {

// One column: row 0 the joined formula, row i its value for data row i of x.
CellMatrix function_eval(const CellMatrix& func, const CellMatrix& x);
// One cell: the integral of a formula of one variable from `from` to `to`, or one of three texts
// when it is NaN or infinite.
CellMatrix integral(const CellMatrix& func, const CellMatrix& from, const CellMatrix& to);

}  // namespace velquor
