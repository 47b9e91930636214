// Scoring by name: the split variables are matched in the data by exact name, whatever the
// order and number of the data's columns.
#include <gtest/gtest.h>

#include <limits>

#include "models/trees/tree_grower.h"
#include "models/trees/tree_scoring.h"
#include "tests/addin/range_builder.h"

using namespace velquor;

namespace {

// Root splits "b" at 2; its right child splits "a" at 0.5. "unused" is never split on.
std::vector<treeNode> two_split_tree() {
    auto node = [](std::int32_t index, bool terminal, std::int32_t variable, double point, double value) {
        treeNode n;
        n.nodeIndex = index;
        n.level = tree_node_level(index);
        n.terminal = terminal;
        n.splitVariable = variable;
        n.splitPoint = point;
        n.value = value;
        n.yMeans = {value};
        return n;
    };
    std::vector<treeNode> nodes{node(1, false, 1, 2.0, 0), node(2, true, 0, 9.0, 10), node(3, false, 0, 0.5, 0),
                                node(6, true, -1, 0, 20), node(7, true, -1, 0, 30)};
    make_node_texts(nodes);
    return nodes;
}

const std::vector<std::string> tree_names{"a", "b", "unused", "y", "w"};
const double nan_value = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TEST(TreeScoring, RowsReachTheirLeavesByName) {
    const std::vector<treeNode> nodes = two_split_tree();
    EXPECT_EQ(tree_split_variables(nodes), (std::vector<std::int32_t>{0, 1}));
    // Columns reordered, with an extra one; "unused" is absent.
    const std::vector<std::string> names{"extra", "b", "a"};
    const row_matrix data{{0, 2, 100},  {0, 2.5, 0.5}, {0, 3, 0.6}, {0, nan_value, 0},
                          {0, 3, nan_value}, {0, 1, 0}};
    std::vector<double> predictions{-1};
    tree_predict_rows(tree_names, nodes, data, names, predictions);
    EXPECT_EQ(predictions, (std::vector<double>{10, 20, 30, 20, 30, 10}));
    std::vector<std::string> texts;
    tree_terminal_node_rows(tree_names, nodes, data, names, texts);
    EXPECT_EQ(texts, (std::vector<std::string>{"LA", "RL", "RR", "RL", "RR", "LA"}));

    tree_predict_rows(tree_names, nodes, {}, names, predictions);
    EXPECT_TRUE(predictions.empty());
}

TEST(TreeScoring, AMissingSplitVariableFailsBeforeScoring) {
    const std::vector<treeNode> nodes = two_split_tree();
    std::vector<double> predictions{7};
    for (const std::vector<std::string>& names :
         {std::vector<std::string>{"b"}, std::vector<std::string>{"A", "b"}, std::vector<std::string>{"a ", "b"}})
        EXPECT_EQ(failure_of([&] { tree_predict_rows(tree_names, nodes, {{1, 1}}, names, predictions); }),
                  "The variable used in tree: a: cannot be found in data matrix");
    EXPECT_EQ(predictions, std::vector<double>{7});
    // A tree of the root alone looks nothing up.
    std::vector<treeNode> root{nodes[1]};
    root[0].nodeIndex = 1;
    tree_predict_rows(tree_names, root, {{}, {}}, {}, predictions);
    EXPECT_EQ(predictions, (std::vector<double>{10, 10}));
}

TEST(TreeScoring, SplitVariablesOfSeveralTrees) {
    std::vector<treeNode> a = two_split_tree(), b = two_split_tree();
    b[0].splitVariable = 4;
    b[2].terminal = true;  // its candidate no longer counts
    EXPECT_EQ(tree_split_variables(b), std::vector<std::int32_t>{4});
    EXPECT_EQ(trees_split_variables({a, b}), (std::vector<std::int32_t>{0, 1, 4}));
}
