/*
 * Builds a network record of a given shape for training: it checks the layer sizes against the
 * input statistics, sizes each weight-shaped array and the per-layer node and delta vectors, and
 * fills the working weights from the seeded runtime generator. The record is filled in a local and
 * moved into the caller's only at the end, so a throw leaves the caller's record as it was.
 */
#include "models/classifiers/neural_net_model.h"

#include <cstddef>

#include "addin/random/crt_rand.h"
#include "core/error.h"

namespace velquor {

void build_neural_net(neuralNet& net, const std::string& trainingAlgorithm, const std::string& objective,
                      const std::vector<std::int32_t>& layerSizes, double learningRate, double momentum,
                      std::int32_t numEpochs, std::int32_t seed, const std::vector<double>& xMeans,
                      const std::vector<double>& xStdDevs, double yMean, double yStdDev, double trainWeightSum,
                      double testWeightSum) {
    neuralNet n;
    n.trainingAlgorithm = trainingAlgorithm;
    n.objective = objective;
    n.layerSizes = layerSizes;
    n.learningRate = learningRate;
    n.momentum = momentum;
    n.numEpochs = numEpochs;
    n.seed = seed;
    n.xMeans = xMeans;
    n.xStdDevs = xStdDevs;
    n.yMean = yMean;
    n.yStdDev = yStdDev;
    n.trainWeightSum = trainWeightSum;
    n.testWeightSum = testWeightSum;
    if (layerSizes.size() < 2) throw velquor::error("The network needs an input and an output layer");
    n.numLayers = static_cast<std::int32_t>(layerSizes.size());
    // The sign test comes first so a negative size is never cast to a huge unsigned value; an
    // input layer of zero units passes when xMeans is empty.
    if (layerSizes[0] < 0 || static_cast<std::size_t>(layerSizes[0]) != xMeans.size())
        throw velquor::error("The input nodes must have the same size as input variables");
    if (layerSizes.back() != 1) throw velquor::error("The output layer must only have one node");
    for (std::size_t l = 1; l < layerSizes.size(); ++l)
        if (layerSizes[l] < 1)
            throw velquor::error("The number of nodes in each hidden layer must be a positive integer");

    const std::size_t L = layerSizes.size();
    n.weights.resize(L - 1);
    for (std::size_t l = 0; l + 1 < L; ++l)
        n.weights[l].assign(static_cast<std::size_t>(layerSizes[l + 1]),
                            std::vector<double>(static_cast<std::size_t>(layerSizes[l]) + 1, 0.0));
    // Copied while every weight is still zero, so final weights, momentum terms, steps and
    // gradients start as zeros of the same shape, which each_weight in training relies on.
    n.finalWeights = n.lastChanges = n.stepSizes = n.prevGradients = n.gradients = n.weights;
    n.nodeValues.resize(L);
    for (std::size_t l = 0; l < L; ++l) n.nodeValues[l].assign(static_cast<std::size_t>(layerSizes[l]), 0.0);
    n.deltas = n.nodeValues;

    vq_srand(static_cast<std::uint32_t>(seed));
    for (std::size_t l = 0; l + 1 < L; ++l)
        for (std::size_t k = 0; k < n.weights[l].size(); ++k)
            for (std::size_t j = 0; j < n.weights[l][k].size(); ++j) {
                const int r = vq_rand();
                // For r = 0 this gives about (1/32769 - 0.5) * 0.01 ≈ -0.005, and each step up in
                // r raises the weight by 0.01/32769.
                n.weights[l][k][j] = ((r + 1.0) / 32769.0 - 0.5) * 0.01;
                n.prevGradients[l][k][j] = 0.0;
                n.stepSizes[l][k][j] = 0.1;
            }
    net = std::move(n);
}

}  // namespace velquor
