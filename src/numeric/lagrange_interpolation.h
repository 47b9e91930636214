#pragma once

#include <string>

#include "platform/xlw/CellMatrix.h"

namespace velquor {

// The term of power k of a polynomial written out with the variable name: "1.5", " + 2 * x", " - 0.5 * x^2".
std::string polynomial_term(double coefficient, int power, const std::string& variable);
// The interpolating polynomial's coefficients and its terms, for data points in two headed columns.
CellMatrix Lagrange_interpolation(const CellMatrix& x, const CellMatrix& y);

}  // namespace velquor
