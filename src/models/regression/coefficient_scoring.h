// Scores from a coefficient vector with the intercept last: the linear predictor, or the
// logistic probability of the target value coded 1. Used by the scoring dispatch and by the
// score-from-coefficients worksheet functions.
#pragma once

#include <vector>

#include "core/row_matrix.h"

namespace velquor {

// X: n rows of k columns, in the order of the coefficients (k + 1 of them). A width that is
// not k prints and throws "Data matrix and coefficients not match", scores unchanged. A matrix
// without rows gives no scores.
void score_linear_reg(const row_matrix& X, const std::vector<double>& coefs, std::vector<double>& scores);
void score_logistic_reg(const row_matrix& X, const std::vector<double>& coefs, std::vector<double>& scores);

}  // namespace velquor
