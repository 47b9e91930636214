// Standardising the training and testing data of a classifier builder (the neural network, the
// support vector machine): inputs by the weighted training column statistics, and the target
// standardised ("LS") or coded -1 / +1 ("ML").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/row_matrix.h"

namespace velquor {

// y becomes (y - mean) / deviation with mean = Σ w·y / Σ w and deviation
// sqrt(Σ w·y² / Σ w - mean²); a deviation below 1e-8 is returned as 1 (as in
// standardize_columns), so that a constant target stays finite. y and w of different lengths throw "Data matrix is
// not conformable".
void standardize_vector(std::vector<double>& y, const std::vector<double>& w, std::int32_t& count,
                        double& weight_sum, double& mean, double& deviation);

// The training scale found by standardize_training_data.
struct training_standardization {
    std::vector<double> input_means;
    std::vector<double> input_deviations;
    double target_mean = 0.0;
    double target_deviation = 0.0;
    double train_weight_sum = 0.0;
    double test_weight_sum = 0.0;
};

// X (training) by standardize_columns with w, Xt by the same means and deviations; test_weight_sum
// = Σ wt. objective "LS": y by standardize_vector, yt by its mean and deviation; "ML": y and yt
// become -1 below 0.5 and +1 otherwise, target mean and deviation 0. Any other objective
// (compared exactly) throws "Only LS (least squares) or ML (maximum likelihood) objective function
// allowed in neural net", after X and Xt were changed.
training_standardization standardize_training_data(const std::string& objective, row_matrix& X,
                                                   std::vector<double>& y, const std::vector<double>& w,
                                                   row_matrix& Xt, std::vector<double>& yt,
                                                   const std::vector<double>& wt);

}  // namespace velquor
