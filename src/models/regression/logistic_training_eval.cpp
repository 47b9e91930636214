/*
 * Scores the training records with the model's coefficients and recodes y to 0 or 1 at the
 * midpoint of the two target values. It then passes rows of (recoded y, score, weight) to
 * compute_bin_performance.
 */
#include "models/regression/logistic_training_eval.h"

#include "models/regression/coefficient_scoring.h"

namespace velquor {

void eval_logistic_on_training_data(const logisticRegResult& model, const row_matrix& X,
                                    const std::vector<double>& y, const std::vector<double>& w,
                                    binPerformanceStats& stats) {
    std::vector<double> scores;
    score_logistic_reg(X, model.estimates, scores);
    // Targets 1 and 2 give a middle of 1.5, so y = 1 becomes 0 and y = 2 becomes 1.
    const double middle = (model.target_values.at(1) + model.target_values.at(0)) * 0.5;
    row_matrix rows(y.size(), std::vector<double>(3));
    for (std::size_t i = 0; i < y.size(); ++i) rows[i] = {y[i] < middle ? 0.0 : 1.0, scores[i], w[i]};
    compute_bin_performance(rows, 0, stats);
}

}  // namespace velquor
