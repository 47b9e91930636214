// Scoring with a trained network's final weights (on raw inputs) and its scoring code.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "models/classifiers/neural_net_model.h"

namespace velquor {

// The activation of every unit but a least-squares output: -1 below -10, +1 above 10, else
// 2 / (exp(-a) + 1) - 1.
double neural_net_activation(double a);

// x through `weights` (bias first, then the inputs): fills nodeValues, returns the output
// unit's sum.
double neural_net_forward(neuralNet& net, const weight_array& weights, const std::vector<double>& x);

// The score of one input row (one value per variable, in variable order): the output sum for
// "LS", (act + 1) / 2 otherwise. Uses nodeValues as working space; stores outputValue.
double predict_one_row(neuralNet& net, const std::vector<double>& x);

// One score per row, the variables found by name among `names` (exact). A variable missing
// throws "The variable used in neural network: <name>: cannot be found in input data".
void neural_net_predict_rows(neuralNet& net, const row_matrix& rows, const std::vector<std::string>& names,
                             std::vector<double>& scores);

// SAS (language "SAS") or C scoring code: assignments only, the same text in both languages.
void write_neural_net_scoring_code(const std::string& language, const neuralNet& net, std::ostream& out);

}  // namespace velquor
