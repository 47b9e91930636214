// The iterative orthogonal rotation of the factor analysis. Its criterion weights both terms of
// H by Lambda o Lambda (H_ij = Lambda_ij^3 (1 - gamma / p D_jj)), unlike the textbook varimax
// gradient; the reports depend on it, so it is kept as it is.
#pragma once

#include "core/row_matrix.h"

namespace velquor {

// N: p x m row-normalised loadings (p, m >= 1). Returns the m x m rotation R. Stops when the sum
// of the singular values of N'H is zero, changes by less than 1e-7 relative, or after 50
// singular value decompositions; decompositions, when given, receives how many were made.
row_matrix factor_analysis_fit(const row_matrix& N, double gamma, int* decompositions = nullptr);

}  // namespace velquor
