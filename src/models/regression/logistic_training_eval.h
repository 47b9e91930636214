// The performance of a fresh logistic model on its own training records, for the builders'
// "Model Performance" blocks. It scores with the model's coefficients directly rather than
// through score_and_eval_bin: the scoring road depends on this module, so calling it from here
// would close a dependency cycle. The numbers are the same (same scorer, same midpoint rule).
#pragma once

#include <vector>

#include "core/row_matrix.h"
#include "models/eval/bin_performance.h"
#include "models/regression/regression_records.h"

namespace velquor {

// X: the training records in the order of model.x_names; y: the target as read, recoded here
// at the midpoint of the model's two target values; w: the weights. Only the counts, the pair
// statistics and the log-likelihood are filled (no bins).
void eval_logistic_on_training_data(const logisticRegResult& model, const row_matrix& X,
                                    const std::vector<double>& y, const std::vector<double>& w,
                                    binPerformanceStats& stats);

}  // namespace velquor
