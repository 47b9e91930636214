#pragma once

#include "platform/xlw/CellMatrix.h"

namespace velquor {

// Roots of c0 + c1 x + ... + cn x^n: "x1", "x2", ... with real and imaginary parts.
CellMatrix poly_roots(const CellMatrix& coefs);
// Coefficients of the product of two polynomials, by power, with an empty last row.
CellMatrix poly_prod(const CellMatrix& a, const CellMatrix& b);

}  // namespace velquor
