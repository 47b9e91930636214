#pragma once

#include "platform/xlw/CellMatrix.h"

namespace velquor {

// A real root of w^3 + a w^2 + b = 0 by Cardano's formula.
double cardano_root(double a, double b);
// The shifted lognormal Shift + Y whose first three non-central moments are m1, m2, m3:
// Mu the mean of Y, Sigma the standard deviation of ln Y.
void sln_three_moment_match(double m1, double m2, double m3, double& mu, double& sigma, double& shift);
CellMatrix three_moment_match_to_SLN(const CellMatrix& m1, const CellMatrix& m2, const CellMatrix& m3);

}  // namespace velquor
