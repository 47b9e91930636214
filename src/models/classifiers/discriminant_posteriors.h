// Scoring a discriminant model: posterior class probabilities and the predicted class of every
// data row. Used on the training data by LDA / QDA and by model scoring for cached models.
#pragma once

#include <cstddef>
#include <vector>

#include "core/row_matrix.h"

namespace velquor {

// coefficients: K x p (K >= 1, p the length of the first row); constants and priors: K;
// quadratic_matrices: K matrices p x p, read only when quadratic. columns[j] is the data
// column of model variable j. A class whose prior is not > 0 gets posterior 0. predicted[i]
// is the first class of the largest posterior (0 when no posterior is a number). Never throws.
void discriminant_posteriors(bool quadratic, const row_matrix& coefficients, const std::vector<double>& constants,
                             const std::vector<row_matrix>& quadratic_matrices, const std::vector<double>& priors,
                             const row_matrix& data, const std::vector<std::size_t>& columns,
                             row_matrix& posteriors, std::vector<int>& predicted);

}  // namespace velquor
