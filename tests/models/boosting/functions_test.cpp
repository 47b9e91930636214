// The four boosting worksheet functions: report shape, options, the fault mends, and the
// scoring road (model_score's scorer and the node scorer) on the cached models.
#include <gtest/gtest.h>

#include <cmath>

#include "models/boosting/boosting_models.h"
#include "models/scoring/model_types.h"
#include "models/trees/tree_scoring.h"
#include "tests/addin/range_builder.h"
#include "tests/support/scratch_folder.h"

using namespace velquor;

namespace velquor {
// Declared here so the tests can call the worksheet entry points; each takes cell ranges and
// returns the report as a CellMatrix.
CellMatrix tree_boosting_logistic_reg(const CellMatrix& x, const CellMatrix& y, const CellMatrix& boostingTreeConfig,
                                      const CellMatrix& weight);
CellMatrix tree_boosting_ls_reg(const CellMatrix& x, const CellMatrix& y, const CellMatrix& boostingTreeConfig,
                                const CellMatrix& weight);
CellMatrix tree_boosting_ls_reg_from_file(const std::string& filename, const CellMatrix& xNames,
                                          const CellMatrix& yName, const CellMatrix& boostingTreeConfig,
                                          const CellMatrix& weightName, const CellMatrix& delimiter);
}  // namespace velquor

namespace {

// A single empty cell: accepted as the weight option, but refused as a configuration.
const CellMatrix none(1, 1);

// Twelve records, targets 1 and 2 (2 is the event).
const CellMatrix x12 = range_of({{"a", "b"}, {1.0, 5.0}, {2.0, 3.0}, {3.0, 8.0}, {4.0, 1.0}, {5.0, 9.0}, {6.0, 2.0},
                                 {7.0, 7.0}, {8.0, 4.0}, {9.0, 6.0}, {10.0, 0.0}, {11.0, 11.0}, {12.0, 10.0}});
// Six of the twelve targets are 2, which the mean and probability checks below rely on.
const CellMatrix y12 = range_of({{"y"}, {1.0}, {1.0}, {2.0}, {1.0}, {2.0}, {1.0}, {2.0}, {1.0}, {2.0}, {2.0}, {1.0}, {2.0}});
const CellMatrix small = range_of({{"numTerminals", 3.0}, {"minSize", 2.0}, {"minChild", 1.0}, {"numTrees", 3.0}});

std::string text_at(const CellMatrix& m, std::size_t r, std::size_t c) { return m(r, c).StringValue(); }

// Counts consecutive rows from first whose column 0 holds a number, stopping at the first
// non-number or the end, which measures the node table.
std::size_t node_rows(const CellMatrix& m, std::size_t first) {
    std::size_t rows = 0;
    while (first + rows < m.RowsInStructure() && m(first + rows, 0).IsANumber()) ++rows;
    return rows;
}

// Drops the header row and reads every cell as a number, so x12 becomes a 12-by-2 matrix.
row_matrix rows_of(const CellMatrix& x) {
    row_matrix rows(x.RowsInStructure() - 1, std::vector<double>(x.ColumnsInStructure()));
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < rows[i].size(); ++j) rows[i][j] = x(i + 1, j).NumericValue();
    return rows;
}

}  // namespace

TEST(BoostingFunctions, LogisticReportShapeAndEventLevel) {
    const CellMatrix r = tree_boosting_logistic_reg(x12, y12, small, none);
    ASSERT_EQ(r.ColumnsInStructure(), 12u);
    // r(29, 1) holds a count k, and every later heading shifts down by k rows.
    const std::size_t k = static_cast<std::size_t>(r(29, 1).NumericValue());
    EXPECT_EQ(text_at(r, 33 + k, 0), "Details of Trees");
    EXPECT_EQ(text_at(r, 35 + k, 10), "Gamma");
    EXPECT_EQ(r(6, 0).NumericValue(), 2.0);  // the event
    EXPECT_EQ(r(6, 1).NumericValue(), 6.0);
    EXPECT_EQ(r(23, 1).NumericValue(), 3.0);
    const std::size_t nodes = node_rows(r, 36 + k);
    EXPECT_GT(nodes, 3u);
    // The node table starts at row 36 + k; after it come one more row and then the closing text.
    EXPECT_EQ(r.RowsInStructure(), k + 36 + nodes + 2);
    EXPECT_EQ(text_at(r, k + 36 + nodes + 1, 0), "End of output: boosting_tree");
    EXPECT_EQ(r(36 + k + nodes - 1, 0).NumericValue(), 3.0);  // the last block is tree 3

    // The scorer and the node scorer of the cached model.
    const std::string handle = text_at(r, 0, 0);
    const model_type_entry* entry = find_model_type("logisticRegBoostingTreeModel");
    // The registry entry must supply a scorer, a node scorer and a code writer for this model.
    ASSERT_TRUE(entry && entry->score && entry->nodes && entry->write_code);
    std::vector<double> scores;
    score_target target;
    // score fills both scores and target; for the logistic model target.kind is BIN and its levels
    // are the two y values.
    entry->score(handle, {"a", "b"}, rows_of(x12), scores, target);
    EXPECT_EQ(target.kind, "BIN");
    EXPECT_EQ(target.target_values, (std::vector<double>{1.0, 2.0}));
    ASSERT_EQ(scores.size(), 12u);
    // Logistic scores are probabilities, so each lies strictly between 0 and 1.
    for (double s : scores) EXPECT_TRUE(s > 0.0 && s < 1.0);
    std::vector<std::vector<std::string>> texts;
    entry->nodes(handle, {"a", "b"}, rows_of(x12), texts, target);
    const auto model = model_cache<logisticRegBoostingTreeModel>().find(string_c(handle.c_str()), false)->get_result();
    // One list of node texts per tree, each text as long as that tree's deepest level.
    ASSERT_EQ(texts.size(), model.trees.size());
    for (std::size_t t = 0; t < texts.size(); ++t) {
        std::int32_t depth = 0;
        for (const treeNode& node : model.trees[t]) depth = std::max(depth, node.level);
        for (const std::string& text : texts[t]) EXPECT_EQ(text.size(), static_cast<std::size_t>(depth));
    }
    // Only split variables must be present; a missing one is named.
    // The first tree's split variables are looked up in column order.
    ASSERT_FALSE(model.trees[0][0].terminal);
    // The first split variable of tree 0 is looked up in model.names; scoring data that has only a
    // column c must fail naming it.
    const std::string missing = model.names[static_cast<std::size_t>(tree_split_variables(model.trees[0]).front())];
    EXPECT_EQ(failure_of([&] { entry->score(handle, {"c"}, {{1.0}}, scores, target); }),
              "The variable used in tree: " + missing + ": cannot be found in data matrix");
}

TEST(BoostingFunctions, NoTreesScoreAtTheInitialValue) {
    const CellMatrix config = range_of({{"numTrees", 0.0}});
    const CellMatrix r = tree_boosting_logistic_reg(x12, y12, config, none);
    // With no trees the logistic report keeps its 36 header rows, the node table is empty, and the
    // closing text moves up to row 37.
    EXPECT_EQ(r.RowsInStructure(), 36u + 2u);
    EXPECT_EQ(r(29, 1).NumericValue(), 0.0);
    EXPECT_EQ(text_at(r, 33, 0), "Details of Trees");
    EXPECT_EQ(text_at(r, 35, 0), "Tree");
    EXPECT_EQ(text_at(r, 37, 0), "End of output: boosting_tree");
    std::vector<double> scores;
    score_target target;
    find_model_type("logisticRegBoostingTreeModel")->score(text_at(r, 0, 0), {"a", "b"}, rows_of(x12), scores, target);
    // 6 events of 12: F0 = 0, probability 0.5.
    for (double s : scores) EXPECT_NEAR(s, 0.5, 1e-15);

    const CellMatrix ls = tree_boosting_ls_reg(x12, y12, config, none);
    // The least-squares report has three fewer header rows, and its initial value is the mean of
    // y: (6*1 + 6*2) / 12 = 1.5.
    EXPECT_EQ(ls.RowsInStructure(), 33u + 2u);
    EXPECT_EQ(text_at(ls, 30, 0), "Details of Trees");
    EXPECT_EQ(text_at(ls, 34, 0), "End of output: ls_boosting_tree");
    find_model_type("lsRegBoostingTreeModel")->score(text_at(ls, 0, 0), {"a", "b"}, rows_of(x12), scores, target);
    for (double s : scores) EXPECT_NEAR(s, 1.5, 1e-15);
    // target.num_params is 1 for the least-squares model.
    EXPECT_EQ(target.num_params, 1);
}

TEST(BoostingFunctions, DataTooSmallToSplitGivesSingleNodeTrees) {
    // Default minSize 50: no node can be split; numTrees 10.9 counts as 10.
    const CellMatrix r = tree_boosting_ls_reg(x12, y12, range_of({{" NUMtrees ", 10.9}}), none);
    EXPECT_EQ(r(20, 1).NumericValue(), 10.0);
    EXPECT_EQ(r(5, 1).NumericValue(), 0.0);
    // 33 header rows, one single-node row per tree, and two closing rows.
    EXPECT_EQ(r.RowsInStructure(), 33u + 10u + 2u);
    for (std::size_t t = 0; t < 10; ++t) {
        EXPECT_EQ(r(33 + t, 0).NumericValue(), static_cast<double>(t + 1));
        // Each single node is terminal, and its column 10 value is near zero because residuals
        // from the mean initial value sum to zero.
        EXPECT_EQ(text_at(r, 33 + t, 11), "YES");
        EXPECT_NEAR(r(33 + t, 10).NumericValue(), 0.0, 1e-14);
    }
}

TEST(BoostingFunctions, ConfigurationTable) {
    const std::string valid =
        " is not a valid boostingTreeConfig name. The valid names are learnRate, numTrees, numTerminals, minSize, "
        "minChild, and maxLevel.";
    const std::string two = "Input boostingTreeConfig must have two columns, one for names and the other for values";
    // Each case pairs a bad configuration with the text both functions must give; names are echoed
    // in upper case, a name/value header row is read as a setting, and 1e10 and NaN fail the
    // 32-bit integer check.
    struct {
        CellMatrix config;
        std::string message;
    } cases[] = {
        {range_of({{"name", "value"}, {"numTrees", 1.0}}), "NAME" + valid},
        {range_of({{"depth", 3.0}}), "DEPTH" + valid},
        {range_of({{"numTrees"}}), two},
        {none, two},
        {range_of({{"numTrees", 1.0, 2.0}}), two},
        {range_of({{"numTrees", 1e10}}),
         "Error: the boostingTreeConfig value of numTrees must be a finite number within the 32-bit integer range"},
        {range_of({{"maxLevel", std::nan("")}}),
         "Error: the boostingTreeConfig value of maxLevel must be a finite number within the 32-bit integer range"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(failure_of([&] { tree_boosting_ls_reg(x12, y12, c.config, none); }), c.message);
        EXPECT_EQ(failure_of([&] { tree_boosting_logistic_reg(x12, y12, c.config, none); }), c.message);
    }
    // Any case, blanks around, a later row overriding an earlier one.
    const CellMatrix r =
        tree_boosting_ls_reg(x12, y12, range_of({{"LEARNrate", 0.5}, {" numtrees ", 2.0}, {"NUMTREES", 1.0}}), none);
    // Rows 19 and 20 report learnRate and numTrees; the later NUMTREES row wins, so numTrees is 1.
    EXPECT_EQ(r(19, 1).NumericValue(), 0.5);
    EXPECT_EQ(r(20, 1).NumericValue(), 1.0);
}

TEST(BoostingFunctions, LeastSquaresFileWithHeaderOnly) {
    scratch_folder folder;
    // A header line with no data rows.
    const std::string file = folder.write("empty.csv", "a,b,y\n");
    EXPECT_EQ(failure_of([&] {
                  tree_boosting_ls_reg_from_file(file, range_of({{"a", "b"}}), range_of({{"y"}}),
                                                 range_of({{"numTrees", 1.0}}), none, none);
              }),
              "No input data for X");
}
