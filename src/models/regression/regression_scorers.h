// Scoring of the coefficient models over data columns found by name.
#pragma once

#include <string>
#include <vector>

#include "core/row_matrix.h"

namespace velquor {

// Lays the coefficients (intercept last) out over the data columns, each model variable at the
// first equal data name (a missing one throws "The variable (" + name + ") in model cannot be
// found in data matrix"), and scores the rows: the linear predictor, or its logistic probability.
void score_coefficient_model(const std::vector<std::string>& x_names, const std::vector<double>& estimates,
                             bool logistic, const std::vector<std::string>& names, const row_matrix& rows,
                             std::vector<double>& scores);

// A polynomial model: its terms are the powers 1 to k of the variable whose name is the first
// term name less its last two characters ("_1").
void score_polynomial_model(const std::vector<std::string>& term_names, const std::vector<double>& estimates,
                            const std::vector<std::string>& names, const row_matrix& rows,
                            std::vector<double>& scores);

}  // namespace velquor
