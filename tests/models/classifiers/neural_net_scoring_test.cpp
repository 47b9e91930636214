// Scoring a network by its final weights, its scoring code, and network handles on the scoring
// road (dispatch, model_score, code export).
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "models/classifiers/classifier_models.h"
#include "models/classifiers/neural_net_scoring.h"
#include "models/scoring/model_scoring.h"
#include "models/scoring/model_types.h"
#include "models/scoring/scoring_functions.h"
#include "tests/support/compiled_scores.h"
#include "tests/support/thrown_text.h"

using namespace velquor;

namespace {

// A network of the given sizes whose final weights are `F`.
neuralNet network(const std::vector<std::int32_t>& sizes, const weight_array& F, const std::string& objective,
                  const std::vector<std::string>& names) {
    // Builds a network and then replaces its final weights with `F`, unless `F` is empty. Scoring
    // and code writing read only the final weights.
    neuralNet net;
    const std::size_t p = static_cast<std::size_t>(sizes[0]);
    // sizes[0] is passed as the input count, so the builder's input-size check always passes.
    build_neural_net(net, "IRPROPM", objective, sizes, 0.1, 0.0, 1, 1, std::vector<double>(p, 0.0),
                     std::vector<double>(p, 1.0), 0.0, 1.0, 1.0, 0.0);
    if (!F.empty()) net.finalWeights = F;
    net.variableNames = names;
    return net;
}

// Each row holds one weight per input, followed by the bias.
const weight_array flat_weights = {{{1.5, -2.0, 0.25}}};  // 1.5 a - 2 b + 0.25

}  // namespace

TEST(NeuralNetScoring, ScoresByNameAgainstHandValues) {
    // Columns in another order, with one the network does not use.
    const std::vector<std::string> names = {"b", "z", "a"};
    // Columns are matched by name, and z is ignored. Row 1 has b = 1 and a = 2, giving 3 - 2 +
    // 0.25 = 1.25; a = 8 gives 12.25 and a = -8 gives -11.75.
    const row_matrix rows = {{1.0, 9.0, 2.0}, {0.0, 9.0, 8.0}, {0.0, 9.0, -8.0}};
    neuralNet ls = network({2, 1}, flat_weights, "LS", {"a", "b"});
    std::vector<double> scores;
    neural_net_predict_rows(ls, rows, names, scores);
    EXPECT_EQ(scores, (std::vector<double>{1.25, 12.25, -11.75}));
    // "ML": the logistic of the sum, exactly 1 and 0 beyond +-10.
    neuralNet ml = network({2, 1}, flat_weights, "ML", {"a", "b"});
    // 12.25 lies above 10 and -11.75 below -10, so those two rows give exactly 1 and 0.
    neural_net_predict_rows(ml, rows, names, scores);
    EXPECT_NEAR(scores[0], 1.0 / (1.0 + std::exp(-1.25)), 1e-15);
    EXPECT_EQ(scores[1], 1.0);
    EXPECT_EQ(scores[2], 0.0);
    // One hidden unit: yhat = 0.5 + 2 tanh(x / 2) for its sum x = 0.3 (tanh(a/2) = 2/(e^-a + 1) - 1).
    neuralNet deep = network({1, 1, 1}, {{{1.0, 0.0}}, {{2.0, 0.5}}}, "LS", {"x"});
    neural_net_predict_rows(deep, {{0.3}}, {"x"}, scores);
    EXPECT_NEAR(scores[0], 0.5 + 2.0 * std::tanh(0.15), 1e-15);

    // Name matching is case-sensitive: "B" does not match b, so the error names the network's
    // variable b.
    EXPECT_EQ(thrown_text([&] { neural_net_predict_rows(ls, rows, {"B", "a"}, scores); }),
              "The variable used in neural network: b: cannot be found in input data");
}

TEST(NeuralNetScoring, CodeWithoutHiddenLayers) {
    std::ostringstream c, sas;
    // The bias starts the sum, and each name is padded to the longest one ("income", six
    // characters). For "ML" a logistic line follows.
    write_neural_net_scoring_code("C", network({2, 1}, {{{1.25, -2.0, 0.5}}}, "ML", {"age", "income"}), c);
    EXPECT_EQ(c.str(),
              "/* Neural net model scoring code in C */\n\n"
              "yhat = 0.5\n"
              "\t+ age    * (1.25)\n"
              "\t+ income * (-2)\n"
              ";\n\n"
              "yhat = 1 / (1 + exp(-yhat));\n");
    // "LS" writes no activation line. As the expected text shows, 1/3 appears with 16 significant
    // digits while 0.1 and 7 print short.
    write_neural_net_scoring_code("SAS", network({2, 1}, {{{0.1, 1.0 / 3, 7.0}}}, "LS", {"age", "income"}), sas);
    EXPECT_EQ(sas.str(),
              "/* Neural net model scoring code in SAS */\n\n"
              "yhat = 7\n"
              "\t+ age    * (0.1)\n"
              "\t+ income * (0.3333333333333333)\n"
              ";\n\n");
}

TEST(NeuralNetScoring, CodeWithTwoHiddenLayersPadsUnitNames) {
    // Inputs x; 12 units, then 2, then the output: the second layer's sums pad hidden1_1 ...
    // hidden1_12 to width int(log10(12) + 9) = 10, the output's hidden2_* to int(log10(2) + 9) = 9.
    weight_array F(3);
    // Each of the 12 first-layer units computes x * 1 + 0. Each second-layer row has 13 weights:
    // 12 units plus the bias.
    F[0].assign(12, {1.0, 0.0});
    F[1].assign(2, std::vector<double>(13, 0.5));
    F[2] = {{1.0, -1.0, 2.0}};
    std::ostringstream out;
    write_neural_net_scoring_code("C", network({1, 12, 2, 1}, F, "LS", {"x"}), out);
    const std::string code = out.str();
    // rfind at position 0 tests that the code starts with this prefix. Hidden units use -1 + 2 /
    // (1 + exp(-s)), and a zero bias prints as 0.
    EXPECT_EQ(code.rfind("/* Neural net model scoring code in C */\n\n/* Hidden layer 1 */\n\n"
                         "hidden1_1 = 0\n\t+ x * (1)\n;\n\nhidden1_1 = -1 + 2 / (1 + exp(-hidden1_1));\n\n",
                         0),
              0u);
    // "hidden1_1" is nine characters, so padding to width 10 leaves two spaces before the "*",
    // while "hidden1_12" leaves one.
    EXPECT_NE(code.find("/* Hidden layer 2 */\n\nhidden2_1 = 0.5\n\t+ hidden1_1  * (0.5)\n"), std::string::npos);
    EXPECT_NE(code.find("\t+ hidden1_12 * (0.5)\n;\n\nhidden2_1 = -1 + 2 / (1 + exp(-hidden2_1));\n\n"),
              std::string::npos);
    // Under "LS" the code ends with the output sum, with no activation line after it.
    const std::string tail = "yhat = 2\n\t+ hidden2_1 * (1)\n\t+ hidden2_2 * (-1)\n;\n\n";
    ASSERT_GE(code.size(), tail.size());
    EXPECT_EQ(code.substr(code.size() - tail.size()), tail);
}

TEST(NeuralNetScoring, HandlesOnTheScoringRoad) {
    neuralNetResult ml;
    ml.net = network({2, 1}, flat_weights, "ML", {"a", "b"});
    ml.targetLevels = {1.0, 2.0};
    const std::string ml_handle(neuralNetModelHandle_to_string(handle_c<neuralNetModel>(new neuralNetModel(ml))));
    std::vector<double> scores, targets;
    std::string type, kind;
    std::int32_t params = -1;
    // The columns arrive as b, a, so a = 2 and b = 1 give the sum 1.25, which passes through the
    // logistic. The objective decides the kind: "ML" reports BIN here and "LS" reports CONT below.
    do_model_score(ml_handle, {"b", "a"}, {{1.0, 2.0}}, scores, type, kind, params, targets);
    EXPECT_EQ(type, "neuralNetModel");
    EXPECT_EQ(kind, "BIN");
    EXPECT_EQ(params, 0);
    EXPECT_EQ(targets, (std::vector<double>{1.0, 2.0}));
    EXPECT_NEAR(scores[0], 1.0 / (1.0 + std::exp(-1.25)), 1e-15);

    neuralNetResult ls;
    ls.net = network({2, 1}, flat_weights, "LS", {"a", "b"});
    const std::string ls_handle(neuralNetModelHandle_to_string(handle_c<neuralNetModel>(new neuralNetModel(ls))));
    do_model_score(ls_handle, {"a", "b"}, {{2.0, 1.0}}, scores, type, kind, params, targets);
    EXPECT_EQ(kind, "CONT");
    EXPECT_EQ(params, 3);
    // Row 0 holds the column names; rows 1 and 2 hold the data.
    CellMatrix x(3, 2);
    x(0, 0) = "a";
    x(0, 1) = "b";
    x(1, 0) = 2.0;
    x(1, 1) = 1.0;
    x(2, 0) = "text";
    x(2, 1) = 1.0;
    const CellMatrix scored = model_score(ls_handle, x);
    EXPECT_EQ(scored(0, 0).StringValue(), "Y Predicted");
    EXPECT_EQ(scored(1, 0).NumericValue(), 1.25);
    // The text in row 2 gives "." for that row instead of an error.
    EXPECT_EQ(scored(2, 0).StringValue(), ".");

    // A name that cannot stand raw in code is refused before anything is written.
    neuralNetResult bad = ls;
    bad.net.variableNames = {"a", "b */ x"};
    const std::string bad_handle(neuralNetModelHandle_to_string(handle_c<neuralNetModel>(new neuralNetModel(bad))));
    const model_type_entry* entry = find_model_type("neuralNetModel");
    ASSERT_NE(entry, nullptr);
    std::ostringstream out;
    // The message starts with the offending name, and the stream stays empty, so the name check
    // runs before the header is written.
    EXPECT_EQ(thrown_text([&] { entry->write_code(bad_handle, "C", out); }).rfind("Variable name b */ x", 0), 0u);
    EXPECT_EQ(out.str(), "");
}

TEST(NeuralNetScoring, CompiledCodeAgreesWithTheScorer) {
    // Two inputs, hidden layers of 3 and 2 units, "ML"; weights small enough that no sum on
    // these rows passes +-10, where the written code does not clip.
    weight_array F = {{{0.5, -0.25, 0.1}, {-0.75, 0.4, -0.2}, {0.3, 0.6, 0.05}},
                      {{1.1, -0.7, 0.9, 0.2}, {-0.4, 0.8, 0.35, -0.1}},
                      {{1.5, -2.25, 0.3}}};
    neuralNet net = network({2, 3, 2, 1}, F, "ML", {"a", "b"});
    row_matrix rows;
    // The steps 1.5 and 1.0 are exact in binary, so the loops reach 3.0 and 2.0 exactly: 5 x 5 =
    // 25 rows.
    for (double a = -3.0; a <= 3.0; a += 1.5)
        for (double b = -2.0; b <= 2.0; b += 1.0) rows.push_back({a, b});
    std::vector<double> expected;
    neural_net_predict_rows(net, rows, {"a", "b"}, expected);

    std::ostringstream code, samples;
    write_neural_net_scoring_code("C", net, code);
    // Seventeen significant digits let each double come back exactly when the C compiler parses
    // the literal.
    samples.precision(17);
    for (const std::vector<double>& row : rows) samples << "{" << row[0] << ", " << row[1] << "},\n";
    // The generated code assigns yhat and the hidden units without declaring them, so the wrapper
    // program declares them. compiled_scores returns the values the program prints.
    const std::vector<double> scores = compiled_scores(
        "#include <math.h>\n#include <stdio.h>\nstatic const double samples[][2] = {\n" + samples.str() +
        "};\nint main(void) {\n  for (unsigned i = 0; i < sizeof samples / sizeof samples[0]; ++i) {\n"
        "    double a = samples[i][0], b = samples[i][1], yhat;\n"
        "    double hidden1_1, hidden1_2, hidden1_3, hidden2_1, hidden2_2;\n" +
        code.str() + "    printf(\"%.17g\\n\", yhat);\n  }\n  return 0;\n}\n");
    ASSERT_EQ(scores.size(), expected.size());
    // The 1e-14 tolerance absorbs small differences between the compiled exp and the scorer's.
    for (std::size_t i = 0; i < scores.size(); ++i) EXPECT_NEAR(scores[i], expected[i], 1e-14) << "row " << i;
}
