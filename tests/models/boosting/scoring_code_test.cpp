// Boosting scoring code: the SAS text of a hand-made two-tree model (precision switch
// included), and the C code of trained three-tree models compiled and run against the scorers.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "models/boosting/boosting_scoring.h"
#include "models/boosting/boosting_scoring_code.h"
#include "models/boosting/boosting_training.h"
#include "tests/support/compiled_scores.h"

using namespace velquor;

namespace {

// Internal nodes always split on column 0, taking `value` as the split point; terminal nodes take
// it as their gamma.
treeNode node(std::int32_t index, std::int32_t level, const char* text, bool terminal, double value) {
    treeNode n;
    n.nodeIndex = index;
    n.level = level;
    n.nodeStr = text;
    n.terminal = terminal;
    if (terminal) n.value = value;
    else n.splitVariable = 0, n.splitPoint = value;
    return n;
}

}  // namespace

// Tree 1 splits on the first name, "x", at 1/3; tree 2 is a single leaf, so its gamma is written
// without a condition.
TEST(BoostingScoringCode, SasTextOfTwoTrees) {
    const treeList trees{{node(1, 0, "A", false, 1.0 / 3), node(2, 1, "L", true, 0.25), node(3, 1, "R", true, -1.5)},
                         {node(1, 0, "", true, 2.0 / 3)}};
    std::ostringstream out;
    // The "LS_REG_BOOSTING" type gives the least-squares header and leaves yhat as the raw sum
    // with 0.125 as its start value.
    write_boosting_sas_code("LS_REG_BOOSTING", trees, {"x", "y", "weight"}, 0.125, {0.1, 1.0 / 7}, out);
    EXPECT_EQ(out.str(),
              "/* Least squares regression boosting tree scoring code in SAS */\n\n"
              "array gamma[2];\n"
              "array learn_rate[2];\n\n"
              "/* Learn rate and gamma for tree 1 */\n\n"
              "learn_rate[1] = 0.1;\n"
              "if x <= 0.3333333333333333 then do;\n"
              "\tgamma[1] = 0.25;\n"
              "end;\n"
              "else do;\n"
              "\tgamma[1] = -1.5;\n"
              "end;\n\n"
              "/* Learn rate and gamma for tree 2 */\n\n"
              "learn_rate[2] = 0.1428571428571428;\n"
              "gamma[2] = 0.6666666666666666;\n\n"
              "/* Finally, the predicted value is yhat  */\n\n"
              "yhat = 0.125;\n"
              "do i = 1 to 2;\n"
              "\tyhat = yhat + learn_rate[i] * gamma[i];\n"
              "end;\n");

    std::ostringstream logistic;
    // With "BOOSTING" and no trees, the arrays have size 0, the SAS loop from 1 to 0 does nothing,
    // and the logistic transform 1 / (1 + exp(-2 * yhat)) is still appended.
    write_boosting_sas_code("BOOSTING", {}, {"x"}, 0.5, {}, logistic);
    EXPECT_EQ(logistic.str(),
              "/* Logistic regression boosting tree scoring code in SAS */\n\n"
              "array gamma[0];\narray learn_rate[0];\n\n"
              "/* Finally, the predicted probability of being 1 is yhat */\n\n"
              "yhat = 0.5;\ndo i = 1 to 0;\n\tyhat = yhat + learn_rate[i] * gamma[i];\nend;\n\n"
              "yhat = 1 / (1 + exp(-2 * yhat));\n");
}

TEST(BoostingScoringCode, CompiledCodeAgreesWithScorers) {
    const std::vector<std::string> names{"u", "v", "y", "weight"};
    row_matrix base, rows;
    for (int i = 0; i < 40; ++i) {
        // u runs over 0..7 and v over 0..4; the 0/1 target is 1 when u + 2v > 6, and the weights
        // cycle through 1, 2, 3.
        const double u = i % 8, v = (i * 7) % 5;
        base.push_back({u, v, (u + 2 * v > 6 ? 1.0 : 0.0), 1.0 + (i % 3)});
        rows.push_back({u + 0.5, v + 0.5});  // away from every split point (a data value)
    }
    // A row below every value, which should take the left branch at each split.
    rows.push_back({-1.0, -1.0});
    for (bool logistic : {false, true}) {
        SCOPED_TRACE(logistic);
        row_matrix data = base, importance;
        if (!logistic)
            for (auto& row : data) row[2] = row[0] * 1.5 - row[1] + 0.25;
        boosting_schedule s;
        s.learnRate = 0.1;
        s.numTrees = 3;
        s.numTerminals = 4;
        s.minSize = 2;
        s.minChild = 1;
        treeList trees;
        double initial = 0;
        std::vector<double> rates;
        (logistic ? train_logistic_boosting : train_ls_boosting)(data, names, {0, 1}, 2, 3, s, importance, trees,
                                                                 initial, rates);
        // Requires a real split in the first tree, so the compiled branches are exercised.
        ASSERT_FALSE(trees[0][0].terminal);
        std::vector<double> expected;
        (logistic ? logistic_boosting_predict_rows : ls_boosting_predict_rows)(names, trees, rows, {"u", "v"},
                                                                               initial, rates, expected);
        std::ostringstream code, samples;
        write_boosting_c_code(logistic ? "BOOSTING" : "LS_REG_BOOSTING", trees, names, initial, rates, code);
        // 17 significant digits let each double be read back exactly by the C compiler.
        samples.precision(17);
        for (const auto& row : rows) samples << "{" << row[0] << ", " << row[1] << "},\n";
        // The generated code is pasted into the loop body, where u and v are declared from each
        // sample; it must leave its score in yhat, which is printed at 17 digits.
        const std::vector<double> scores = compiled_scores(
            "#include <math.h>\n#include <stdio.h>\nstatic const double samples[][2] = {\n" + samples.str() +
            "};\nint main(void) {\n  for (unsigned k = 0; k < sizeof samples / sizeof samples[0]; "
            "++k) {\n    double u = samples[k][0], v = samples[k][1];\n" +
            code.str() + "    printf(\"%.17g\\n\", yhat);\n  }\n  return 0;\n}\n");
        ASSERT_EQ(scores.size(), expected.size());
        for (std::size_t i = 0; i < scores.size(); ++i)
            EXPECT_NEAR(scores[i], expected[i], 1e-12 * (1 + std::fabs(expected[i]))) << "row " << i;
    }
}
