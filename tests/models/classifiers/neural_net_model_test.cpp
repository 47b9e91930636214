// The network record: shapes, the initial weights of a seed against a replay of the runtime
// generator, the shape checks, and the independence of a cached model's copies.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "models/classifiers/classifier_models.h"
#include "tests/support/thrown_text.h"

using namespace velquor;

namespace {

// Builds a network through build_neural_net with fixed training settings; `inputs` sets the length
// of both per-input vectors, so giving it a value other than sizes[0] is how the shape-check test
// provokes the input-size error.
neuralNet built(const std::vector<std::int32_t>& sizes, std::int32_t seed, std::size_t inputs) {
    neuralNet net;
    build_neural_net(net, "IRPROPM", "LS", sizes, 0.1, 0.5, 10, seed, std::vector<double>(inputs, 0.0),
                     std::vector<double>(inputs, 1.0), 0.0, 1.0, 1.0, 0.0);
    return net;
}

}  // namespace

// Sizes {3, 4, 2, 1} give three matrices, one per pair of adjacent layers: 4 x 4, 2 x 5 and 1 x 3.
// Each row has one column per node of the previous layer plus one bias column.
TEST(NeuralNetRecord, SeedGivesTheReplayedInitialWeights) {
    const neuralNet net = built({3, 4, 2, 1}, 100, 3);
    EXPECT_EQ(net.numLayers, 4);
    // The Windows runtime's generator, replayed here: one draw per weight, bias last.
    std::uint32_t state = 100;
    // Each call advances the 32-bit state and keeps 15 bits, so draws fall in 0..32767.
    auto next = [&state] {
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 0x7FFF);
    };
    const std::size_t rows[] = {4, 2, 1}, columns[] = {4, 5, 3};
    ASSERT_EQ(net.weights.size(), 3u);
    // The loops visit layer, row, then column. This must match the order in which the builder
    // draws, or every expected weight after the first mismatch is off by one draw.
    for (std::size_t l = 0; l < 3; ++l) {
        ASSERT_EQ(net.weights[l].size(), rows[l]);
        for (std::size_t k = 0; k < rows[l]; ++k) {
            ASSERT_EQ(net.weights[l][k].size(), columns[l]);
            for (std::size_t j = 0; j < columns[l]; ++j) {
                // (d + 1) / 32769 lies strictly inside (0, 1) for any d in 0..32767. After
                // subtracting 0.5 and scaling by 0.01, every weight lies strictly between -0.005
                // and 0.005, which the next two checks confirm.
                const double w = ((next() + 1.0) / 32769.0 - 0.5) * 0.01;
                EXPECT_EQ(net.weights[l][k][j], w) << l << " " << k << " " << j;
                EXPECT_GT(w, -0.005);
                EXPECT_LT(w, 0.005);
                // Every step size starts at the 0.1 passed to build_neural_net, and the gradients
                // and final weights start at zero.
                EXPECT_EQ(net.stepSizes[l][k][j], 0.1);
                EXPECT_EQ(net.prevGradients[l][k][j], 0.0);
                EXPECT_EQ(net.finalWeights[l][k][j], 0.0);
            }
        }
    }
    // nodeValues and deltas hold one vector per layer, sized by that layer's node count.
    ASSERT_EQ(net.nodeValues.size(), 4u);
    EXPECT_EQ(net.nodeValues[1].size(), 4u);
    EXPECT_EQ(net.deltas[3].size(), 1u);
    // Without hidden layers: one matrix of 1 x 4.
    const neuralNet flat = built({3, 1}, 7, 3);
    ASSERT_EQ(flat.weights.size(), 1u);
    EXPECT_EQ(flat.weights[0].size(), 1u);
    EXPECT_EQ(flat.weights[0][0].size(), 4u);
}

// Each case breaks one rule. {2, 4, 2} breaks both the input and the output rule yet reports the
// input message, so the input check runs first.
TEST(NeuralNetRecord, ShapeChecksInOrder) {
    struct Case {
        std::vector<std::int32_t> sizes;
        std::size_t inputs;
        std::string message;
    } cases[] = {
        {{2, 1}, 3, "The input nodes must have the same size as input variables"},
        {{2, 4, 2}, 3, "The input nodes must have the same size as input variables"},
        {{3, 4, 2}, 3, "The output layer must only have one node"},
        {{3, 0, 1}, 3, "The number of nodes in each hidden layer must be a positive integer"},
        {{3, -2, 1}, 3, "The number of nodes in each hidden layer must be a positive integer"},
        {{1}, 1, "The network needs an input and an output layer"},
    };
    for (const Case& c : cases) {
        // The message must match exactly, not just as a prefix.
        EXPECT_EQ(thrown_text([&] { built(c.sizes, 1, c.inputs); }), c.message);
    }
}

TEST(NeuralNetRecord, CachedModelHandsOutIndependentCopies) {
    neuralNetResult result;
    result.net = built({2, 1}, 3, 2);
    result.targetLevels = {1.0, 2.0};
    // The string form of a cached model starts with "neuralNetModel-", and both lookups below go
    // through that string.
    const string_c text = neuralNetModelHandle_to_string(handle_c<neuralNetModel>(new neuralNetModel(result)));
    EXPECT_EQ(std::string(text.c_str()).rfind("neuralNetModel-", 0), 0u);
    // Edits to this copy, to a weight and to the target levels, must not reach the cached model.
    neuralNetResult copy = string_to_neuralNetModelHandle(text)->get_result();
    copy.net.weights[0][0][0] = 99.0;
    copy.targetLevels.clear();
    // A second lookup still sees the original values, so each get_result call hands out its own
    // copy.
    const neuralNetResult again = string_to_neuralNetModelHandle(text)->get_result();
    EXPECT_EQ(again.net.weights[0][0][0], result.net.weights[0][0][0]);
    EXPECT_EQ(again.targetLevels, (std::vector<double>{1.0, 2.0}));
}
