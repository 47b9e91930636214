// Tree scoring code: exact texts of small trees in SAS and C, a deeper tree's C code compiled
// and run against tree_predict_rows, and names that cannot be written.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "models/trees/tree_grower.h"
#include "models/trees/tree_scoring.h"
#include "models/trees/tree_scoring_code.h"
#include "tests/addin/range_builder.h"
#include "tests/support/compiled_scores.h"

using namespace velquor;

namespace {

// Builds a single-target node whose level comes from its index through tree_node_level, and puts
// the same mean in both the one-element yMeans and value, so the writers and the scorer see one
// leaf value whichever of the two fields they read.
treeNode make_node(std::int32_t index, bool terminal, std::int32_t variable, double point, double mean) {
    treeNode n;
    n.nodeIndex = index;
    n.level = tree_node_level(index);
    n.terminal = terminal;
    n.splitVariable = variable;
    n.splitPoint = point;
    n.yMeans = {mean};
    n.value = mean;
    return n;
}

// Node 1 splits variable 1 ("a" in the tests' name lists) at 2, and its leaves 2 and 3 hold 2 and
// 1/3. The leaves carry the variables 0 and -1; the refusal test depends on this, because a leaf's
// variable must not be looked up. make_node_texts fills the node texts before any writer runs.
std::vector<treeNode> one_split() {
    std::vector<treeNode> nodes{make_node(1, false, 1, 2, 6.5), make_node(2, true, 0, 1, 2),
                                make_node(3, true, -1, 0, 1.0 / 3)};
    make_node_texts(nodes);
    return nodes;
}

// Both writers take (nodes, method, names, stream), so one helper captures either output as a
// whole string that can be compared exactly.
template <typename Writer>
std::string code_of(Writer writer, const std::vector<treeNode>& nodes, const std::string& method,
                    const std::vector<std::string>& names) {
    std::ostringstream out;
    writer(nodes, method, names, out);
    return out.str();
}

}  // namespace

// "LS" selects the "Regression" header, and any other method text selects "Classification". The
// leaf mean 1/3 prints with six significant digits as 0.333333.
TEST(TreeScoringCode, OneSplitAndARootAlone) {
    const std::vector<std::string> names{"other", "a", "y", "w"};
    EXPECT_EQ(code_of(write_tree_sas_code, one_split(), "LS", names),
              "/* Regression tree scoring code in SAS */\n\n"
              "if a <= 2 then do;\n\tyhat = 2;\nend;\nelse do;\n\tyhat = 0.333333;\nend;\n\n");
    EXPECT_EQ(code_of(write_tree_c_code, one_split(), "NOT-LS", names),
              "/* Classification tree scoring code in C */\n\n"
              "if (a <= 2) {\n\tyhat = 2;\n} else {\n\tyhat = 0.333333;\n}\n\n");
    // A terminal root gives no condition, only the one yhat assignment between the header and the
    // closing blank line.
    std::vector<treeNode> root{make_node(1, true, 0, 4, 0.25)};
    make_node_texts(root);
    EXPECT_EQ(code_of(write_tree_sas_code, root, "NOT-LS", names),
              "/* Classification tree scoring code in SAS */\n\nyhat = 0.25;\n\n");
    EXPECT_EQ(code_of(write_tree_c_code, root, "LS", names), "/* Regression tree scoring code in C */\n\nyhat = 0.25;\n\n");
}

// The second name contains comment delimiters and a statement. Writing it into C would change the
// program, so the C writer must fail, name the variable, and leave the stream empty.
TEST(TreeScoringCode, NamesThatAreNotIdentifiersAreRefused) {
    std::ostringstream out;
    const std::string failure =
        failure_of([&] { write_tree_c_code(one_split(), "LS", {"x", "a*/ yhat = 1; /*", "y", "w"}, out); });
    EXPECT_NE(failure.find("a*/ yhat = 1; /*"), std::string::npos);
    EXPECT_TRUE(out.str().empty());
    // A leaf's candidate is never written, so its variable's name is not checked.
    EXPECT_NO_THROW(write_tree_sas_code(one_split(), "LS", {"not ok", "a", "y", "w"}, out));
}

TEST(TreeScoringCode, CompiledDeeperTreeAgreesWithTheScorer) {
    // Split points on a grid of halves and quarters print exactly at 6 significant digits.
    row_matrix data;
    // u takes the 7 values 0 to 3 in halves and v the 11 values 0 to 2.5 in quarters. y is smooth
    // in both plus a small i % 3 term, and column 3 holds weights from 1 to 2.5.
    for (int i = 0; i < 80; ++i) {
        const double u = (i % 7) * 0.5, v = ((i * 3) % 11) * 0.25;
        data.push_back({u, v, u * u + 3 * v + (i % 3) * 0.1, 1.0 + (i % 4) * 0.5});
    }
    const std::vector<std::string> names{"u", "v", "y", "w"};
    std::vector<treeNode> nodes;
    // Arguments in order: x columns u and v, y column 2, weightColumn 3, numTerminals 10, minSize
    // 2, minChild 1, maxLevel 5, method "LS".
    grow_tree(data, names, {0, 1}, {2}, 3, 10, 2, 1, 5, "LS", nodes);
    // The written code and the scorer both need value, so each node's first mean is copied into it
    // first.
    for (treeNode& node : nodes) node.value = node.yMeans[0];
    ASSERT_GE(nodes.size(), 15u);
    int depth = 0;
    for (const treeNode& node : nodes) depth = std::max(depth, static_cast<int>(node.level));
    ASSERT_GE(depth, 3);

    // Every data row, and points between and beyond the grid.
    row_matrix rows = data;
    // Adds 6 u values by 0.75 and 5 v values by 0.625, starting below the smallest grid value, as
    // two-column rows. The steps are exact in binary, so the loops end exactly at 3.5 and 2.375.
    for (double u = -0.25; u <= 3.5; u += 0.75)
        for (double v = -0.125; v <= 2.75; v += 0.625) rows.push_back({u, v});
    std::vector<double> expected;
    tree_predict_rows(names, nodes, rows, {"u", "v"}, expected);

    std::ostringstream code;
    write_tree_c_code(nodes, "LS", names, code);
    std::ostringstream samples;
    // Seventeen significant digits make the compiled program read back the very doubles that the
    // scorer got.
    samples.precision(17);
    for (const std::vector<double>& row : rows) samples << "{" << row[0] << ", " << row[1] << "},\n";
    // The tree code only assigns yhat, so it is pasted inside a loop that declares u, v and yhat
    // for each sample and prints yhat at full precision.
    const std::string source = std::string("#include <stdio.h>\nstatic const double samples[][2] = {\n" + samples.str() +
                       "};\nint main(void) {\n  for (unsigned i = 0; i < sizeof samples / sizeof samples[0]; ++i) {\n"
                       "    double u = samples[i][0], v = samples[i][1], yhat;\n" +
                       code.str() + "    printf(\"%.17g\\n\", yhat);\n  }\n  return 0;\n}\n");
    const std::vector<double> scores = compiled_scores(source);
    ASSERT_EQ(scores.size(), expected.size());
    // Leaf means are written with 6 significant digits.
    for (std::size_t i = 0; i < scores.size(); ++i)
        EXPECT_NEAR(scores[i], expected[i], 5e-6 * std::fabs(expected[i]) + 1e-12) << "row " << i;
}
