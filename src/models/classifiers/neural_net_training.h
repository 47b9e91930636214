// Training a network: standardised data, seeded initial weights, a fixed number of epochs of
// IRPROP- ("IRPROPM"), online ("BP_ONLINE") or batch ("BP_BATCH") back-propagation, the
// weights of the epoch of lowest training error kept and rewritten for raw inputs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "models/classifiers/neural_net_model.h"

namespace velquor {

// One row through the working weights; outputValue is the output sum ("LS") or its activation.
void forward_pass(neuralNet& net, const std::vector<double>& x);
// Deltas for target t after forward_pass.
void back_propagate(neuralNet& net, double t);
void clear_gradients(neuralNet& net);
void accumulate_gradients(neuralNet& net);
void set_gradients(neuralNet& net);
void update_weights_bp(neuralNet& net, std::int32_t epoch, double batch_size);
void update_weights_irprop(neuralNet& net);
// Reseeds the runtime generator and swaps each row i with a drawn row, in X, y and w together.
void shuffle_training_rows(std::int32_t seed, row_matrix& X, std::vector<double>& y, std::vector<double>& w);
// The epoch loop; history gets (training error, testing error) for each epoch with E <= best.
void run_training_epochs(neuralNet& net, row_matrix& X, std::vector<double>& y, std::vector<double>& w,
                         const row_matrix& Xt, const std::vector<double>& yt, const std::vector<double>& wt,
                         row_matrix& history);
// finalWeights onto raw inputs and, for "LS", the target's own units.
void unstandardize_weights(neuralNet& net);

// Standardises X, y, Xt, yt in place (and, for BP_ONLINE, reorders X, y, w), builds and trains.
void train_neural_net(neuralNet& net, const std::string& trainingAlgorithm, const std::string& objective,
                      std::vector<std::int32_t> layerSizes, double learningRate, double momentum,
                      std::int32_t numEpochs, std::int32_t seed, row_matrix& X, std::vector<double>& y,
                      std::vector<double>& w, row_matrix& Xt, std::vector<double>& yt, std::vector<double>& wt,
                      row_matrix& history);

// The network of neural_network: for "ML" the testing target, then the training target, must
// be binary (both are coded 0/1 in place); then train_neural_net, the variable names set.
struct neural_network_fit {
    neuralNetResult result;
    row_matrix history;
    std::vector<double> y01;  // "ML": the training target coded 0/1; "LS": empty
};
neural_network_fit fit_neural_network(const std::string& trainingAlgorithm, const std::string& objective,
                                      const std::vector<std::string>& xNames, row_matrix& X, std::vector<double>& y,
                                      std::vector<double>& w, row_matrix& Xt, std::vector<double>& yt,
                                      std::vector<double>& wt, std::vector<std::int32_t> layerSizes,
                                      double learningRate, double momentum, std::int32_t numEpochs,
                                      std::int32_t seed);

}  // namespace velquor
