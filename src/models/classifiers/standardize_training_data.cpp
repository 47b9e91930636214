/*
 * Rescales a builder's training and testing data in place by the weighted statistics of the
 * training data, and returns the scale it used. The inputs of X are standardised by
 * standardize_columns, and the testing rows are then shifted and divided with those same training
 * means and deviations. The target is standardised for "LS" or coded -1 / +1 for "ML". Training
 * statistics are never recomputed from the testing data.
 */
#include "models/classifiers/standardize_training_data.h"

#include <cmath>
#include <string>

#include "core/error.h"
#include "models/regression/logistic_standardize.h"

namespace velquor {

void standardize_vector(std::vector<double>& y, const std::vector<double>& w, std::int32_t& count,
                        double& weight_sum, double& mean, double& deviation) {
    // Mismatched lengths throw before y is touched.
    if (y.size() != w.size()) throw velquor::error("Data matrix is not conformable");
    count = static_cast<std::int32_t>(y.size());
    double sw = 0.0, swy = 0.0, swyy = 0.0;
    for (std::size_t i = 0; i < y.size(); ++i) {
        sw += w[i];
        swy += w[i] * y[i];
        swyy += w[i] * y[i] * y[i];
    }
    weight_sum = sw;
    mean = swy / sw;
    // This is the weighted population deviation, sqrt(E[y²] - mean²). For y {1, 3} with w {1, 1}:
    // mean 2, E[y²] 5, deviation 1, so y becomes {-1, 1}.
    deviation = std::sqrt(swyy / sw - mean * mean);
    // A constant target gives a deviation of 0, which becomes 1, so each y becomes y - mean = 0.
    if (deviation < 1e-8) deviation = 1.0;
    for (double& v : y) v = (v - mean) / deviation;
}

training_standardization standardize_training_data(const std::string& objective, row_matrix& X,
                                                   std::vector<double>& y, const std::vector<double>& w,
                                                   row_matrix& Xt, std::vector<double>& yt,
                                                   const std::vector<double>& wt) {
    training_standardization s;
    std::vector<double>& input_means = s.input_means;
    std::vector<double>& input_deviations = s.input_deviations;
    double& target_mean = s.target_mean;
    double& target_deviation = s.target_deviation;
    double& train_weight_sum = s.train_weight_sum;
    double& test_weight_sum = s.test_weight_sum;
    train_weight_sum = 0.0;
    std::int32_t count = 0;
    standardize_columns(X, w, count, train_weight_sum, input_means, input_deviations);
    for (auto& row : Xt)
        for (std::size_t j = 0; j < input_means.size() && j < row.size(); ++j)
            row[j] = (row[j] - input_means[j]) / input_deviations[j];
    test_weight_sum = 0.0;
    for (double v : wt) test_weight_sum += v;
    if (objective == "LS") {
        // This call overwrites count and train_weight_sum. It uses the same w, so Σ w comes out
        // the same as from the column pass.
        standardize_vector(y, w, count, train_weight_sum, target_mean, target_deviation);
        for (double& v : yt) v = (v - target_mean) / target_deviation;
    } else if (objective == "ML") {
        target_mean = 0.0;
        target_deviation = 0.0;
        // The cut at 0.5 maps 0 to -1 and 1 to +1; any value of 0.5 or more becomes +1.
        for (double& v : y) v = v < 0.5 ? -1.0 : 1.0;
        for (double& v : yt) v = v < 0.5 ? -1.0 : 1.0;
    } else {
        // This throw comes after X and Xt were already standardised in place.
        throw velquor::error(
            "Only LS (least squares) or ML (maximum likelihood) objective function allowed in neural net");
    }
    return s;
}

}  // namespace velquor
