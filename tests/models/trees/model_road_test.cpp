// Tree handles on the scoring road: model_score, model_eval, model_score_node and
// model_save_scoring_code reach the tree entries of the model-type table by the handle alone.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "models/scoring/model_scoring.h"
#include "models/scoring/scoring_functions.h"
#include "models/trees/tree_models.h"
#include "models/trees/tree_scoring.h"
#include "tests/addin/range_builder.h"
#include "tests/support/scratch_folder.h"

using namespace velquor;

namespace velquor {
CellMatrix tree(const CellMatrix& x, const CellMatrix& y, const CellMatrix& treeConfig, const CellMatrix& weight);
}  // namespace velquor

namespace {

const CellMatrix none(1, 1);
const CellMatrix one_split = range_of({{"numTerminals", 2.0}, {"minSize", 1.0}, {"minChild", 1.0}});

// LS tree on a: a <= 2 holds y 1 and 3 (mean 2), the rest y 10 and 12 (mean 11).
std::string regression_tree_handle() {
    const CellMatrix x = range_of({{"a", "b"}, {1.0, 0.0}, {2.0, 0.0}, {3.0, 1.0}, {4.0, 1.0}});
    const CellMatrix y = range_of({{"y"}, {1.0}, {3.0}, {10.0}, {12.0}});
    return tree(x, y, one_split, none)(0, 0).StringValue();
}

// GINI with the default minSize 50: never split, so every row scores the weighted share of 5s,
// 4 / 7 (the 2 of weight 2 counts twice).
std::string root_only_classification_handle() {
    const CellMatrix x = range_of({{"a"}, {1.0}, {2.0}, {3.0}, {4.0}, {5.0}, {6.0}});
    const CellMatrix y = range_of({{"y"}, {2.0}, {5.0}, {2.0}, {5.0}, {5.0}, {5.0}});
    const CellMatrix w = range_of({{"w"}, {1.0}, {1.0}, {2.0}, {1.0}, {1.0}, {1.0}});
    return tree(x, y, range_of({{"method", "gini"}}), w)(0, 0).StringValue();
}

// The number beside a label in a report, wherever the label stands.
double value_beside(const CellMatrix& report, const std::string& label) {
    for (std::size_t r = 0; r < report.RowsInStructure(); ++r)
        for (std::size_t c = 0; c + 1 < report.ColumnsInStructure(); ++c)
            if (report(r, c).IsAString() && report(r, c).StringValue() == label)
                return report(r, c + 1).NumericValue();
    ADD_FAILURE() << "no " << label;
    return NAN;
}

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(TreeModelRoad, ModelScoreGivesTheLeafMeansByName) {
    const std::string handle = regression_tree_handle();
    // Columns reordered, an extra one; a = 2 sits on the split point and goes left.
    const CellMatrix x = range_of({{"b", "extra", "a"}, {0.0, 9.0, 2.0}, {0.0, 9.0, 2.5}, {0.0, "t", 1.0},
                                   {1.0, 9.0, -7.0}});
    const CellMatrix r = model_score(handle, x);
    ASSERT_EQ(r.RowsInStructure(), 5u);
    ASSERT_EQ(r.ColumnsInStructure(), 1u);
    EXPECT_EQ(r(0, 0), CellValue("Y Predicted"));
    EXPECT_EQ(r(1, 0), CellValue(2.0));
    EXPECT_EQ(r(2, 0), CellValue(11.0));
    EXPECT_EQ(r(3, 0), CellValue("."));
    EXPECT_EQ(r(4, 0), CellValue(2.0));

    // The dispatch agrees with the tree's own scorer on the cached record.
    const regressionTreeResult record = model_cache<regressionTreeModel>().find(string_c(handle.c_str()), false)
                                            ->get_result();
    const std::vector<std::string> names{"b", "extra", "a"};
    const row_matrix rows{{0, 9, 2}, {0, 9, 2.5}, {1, 9, -7}, {1, 9, 1e9}};
    std::vector<double> direct, road, values;
    tree_predict_rows(record.names, record.nodes, rows, names, direct);
    std::string type, kind;
    std::int32_t params = -1;
    do_model_score(handle, names, rows, road, type, kind, params, values);
    EXPECT_EQ(road, direct);
    EXPECT_EQ(type, "regressionTreeModel");
    EXPECT_EQ(kind, "CONT");
    EXPECT_EQ(params, 2);  // one split variable plus the intercept
    EXPECT_TRUE(values.empty());

    EXPECT_EQ(failure_of([&] { model_score(handle, range_of({{"b"}, {1.0}})); }),
              "The variable used in tree: a: cannot be found in data matrix");
}

TEST(TreeModelRoad, ClassificationTreeIsABinaryModelOfItsTargetLevels) {
    const std::string handle = root_only_classification_handle();
    std::vector<double> scores, values;
    std::string type, kind;
    std::int32_t params = -1;
    do_model_score(handle, {"a"}, {{1}, {100}}, scores, type, kind, params, values);
    EXPECT_EQ(type, "classificationTreeModel");
    EXPECT_EQ(kind, "BIN");
    EXPECT_EQ(params, 0);
    EXPECT_EQ(values, (std::vector<double>{2, 5}));
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_NEAR(scores[0], 4.0 / 7, 1e-15);
    EXPECT_NEAR(scores[1], 4.0 / 7, 1e-15);

    // One score for all: every pair of a 2 and a 5 is tied (4 × 2 pairs), c is one half. The
    // actual 3.4 lies below the midpoint 3.5 and counts as a 2.
    binPerformanceStats stats;
    score_and_eval_bin(handle, {"a"}, {{1}, {2}, {3}, {4}, {5}, {6}}, {2, 5, 3.4, 5, 5, 5}, {1, 1, 1, 1, 1, 1},
                       stats);
    EXPECT_EQ(stats.numPairs, 8);
    EXPECT_DOUBLE_EQ(stats.pctTied, 1.0);
    EXPECT_DOUBLE_EQ(stats.cStatistic, 0.5);
    // A binary model leaves a continuous record alone.
    contPerformanceStats untouched;
    untouched.numRecords = -5;
    score_and_eval_cont(handle, {"a"}, {{1}}, {2}, {1}, untouched);
    EXPECT_EQ(untouched.numRecords, -5);
}

TEST(TreeModelRoad, ModelEvalOfARegressionTree) {
    const std::string handle = regression_tree_handle();
    const CellMatrix x = range_of({{"a"}, {1.0}, {2.0}, {3.0}, {4.0}});
    // Predictions 2, 2, 11, 11 against y 1, 3, 10, 12 (mean 6.5): SSE 4, SST 85.
    const CellMatrix y = range_of({{"y"}, {1.0}, {3.0}, {10.0}, {12.0}});
    const CellMatrix r = model_eval(handle, x, y, range_of({{2.0}}), none);
    EXPECT_DOUBLE_EQ(value_beside(r, "Number of Records"), 4.0);
    EXPECT_NEAR(value_beside(r, "R-Square"), 1 - 4.0 / 85, 1e-14);
    EXPECT_NEAR(value_beside(r, "RMSE"), std::sqrt(4.0 / 2), 1e-14);
}

TEST(TreeModelRoad, NodeScoringIsForBoostingModelsOnly) {
    const std::string handle = regression_tree_handle();
    EXPECT_EQ(failure_of([&] { model_score_node(handle, range_of({{"a"}, {1.0}})); }),
              "model_score_node works only for logisticRegBoostingTreeModel");
    std::vector<std::vector<std::string>> nodes;
    std::string type, kind;
    std::int32_t params = 0;
    std::vector<double> values;
    EXPECT_EQ(failure_of([&] { do_model_score_node(handle, {"a"}, {{1}}, nodes, type, kind, params, values); }),
              "do_model_score_node only works for logisticRegBoostingTreeModel");
}

TEST(TreeModelRoad, SavedScoringCodeByExtension) {
    const scratch_folder folder;
    const std::string regression = regression_tree_handle();
    const struct {
        std::string handle, file, text;
    } cases[] = {
        {regression, "tree.sas",
         "/* Regression tree scoring code in SAS */\n\nif a <= 2 then do;\n\tyhat = 2;\nend;\nelse do;\n"
         "\tyhat = 11;\nend;\n\n"},
        {regression, "tree.CPP",
         "/* Regression tree scoring code in C */\n\nif (a <= 2) {\n\tyhat = 2;\n} else {\n\tyhat = 11;\n}\n\n"},
        // Trees have no PMML form: any language other than SAS gets C.
        {regression, "tree.xml",
         "/* Regression tree scoring code in C */\n\nif (a <= 2) {\n\tyhat = 2;\n} else {\n\tyhat = 11;\n}\n\n"},
        // Six significant digits: 4 / 7 = 0.571428571...
        {root_only_classification_handle(), "class.txt",
         "/* Classification tree scoring code in SAS */\n\nyhat = 0.571429;\n\n"},
    };
    for (const auto& c : cases) {
        const std::string path = (folder / c.file).string();
        const CellMatrix r = model_save_scoring_code(c.handle, path);
        EXPECT_EQ(r(0, 0).StringValue().rfind("Scoring code of ", 0), 0u) << c.file;
        EXPECT_EQ(file_text(path), c.text) << c.file;
    }
}
