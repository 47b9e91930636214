// The feed-forward neural network with one output unit: the network record with its training
// arrays and the result that pairs it with a binary target's two values.
// Weight matrix l connects layer l to layer l + 1: layerSizes[l + 1] rows, layerSizes[l] + 1
// columns, the bias in the last column.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/row_matrix.h"

namespace velquor {

using weight_array = std::vector<row_matrix>;

struct neuralNet {
    std::string trainingAlgorithm;  // "IRPROPM", "BP_ONLINE" or "BP_BATCH"
    std::string objective;          // "LS" or "ML"
    std::int32_t numLayers = 0;
    std::vector<std::int32_t> layerSizes;  // input layer first, output layer (1 unit) last
    double learningRate = 0.0;
    double momentum = 0.0;
    std::int32_t numEpochs = 0;
    std::int32_t seed = 0;
    std::vector<double> xMeans;
    std::vector<double> xStdDevs;
    double yMean = 0.0;
    double yStdDev = 0.0;
    double trainWeightSum = 0.0;
    double testWeightSum = 0.0;
    weight_array finalWeights;   // best epoch, on raw inputs (and the raw target for "LS")
    weight_array weights;        // working weights, on standardised values
    weight_array lastChanges;    // back-propagation momentum term
    weight_array stepSizes;      // IRPROP- steps
    weight_array prevGradients;  // IRPROP- gradient of the previous epoch
    weight_array gradients;      // gradient of the current pass
    std::vector<std::vector<double>> nodeValues;  // L vectors, vector 0 the input row
    std::vector<std::vector<double>> deltas;      // same shape
    double outputValue = 0.0;
    std::vector<std::string> variableNames;
};

struct neuralNetResult {
    neuralNet net;
    std::vector<double> targetLevels;  // "ML": the two target values, lower first; "LS": empty
};

// A record of the given shape with zero arrays and initial working weights drawn from the
// runtime generator seeded with `seed`: one draw r per weight, layer by layer, row by row, the
// bias last, weight ((r + 1) / 32769 - 0.5) * 0.01; step sizes 0.1. Throws "The input nodes
// must have the same size as input variables" and "The output layer must only have one node";
// fewer than two layers, or a layer after the input of fewer than one unit, throw too.
void build_neural_net(neuralNet& net, const std::string& trainingAlgorithm, const std::string& objective,
                      const std::vector<std::int32_t>& layerSizes, double learningRate, double momentum,
                      std::int32_t numEpochs, std::int32_t seed, const std::vector<double>& xMeans,
                      const std::vector<double>& xStdDevs, double yMean, double yStdDev, double trainWeightSum,
                      double testWeightSum);

}  // namespace velquor
