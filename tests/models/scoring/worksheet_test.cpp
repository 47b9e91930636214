// The scoring and evaluation worksheet functions called as the frame calls them: layouts,
// "." for incomplete rows, the report of each target kind, and scored files byte for byte.
#include <gtest/gtest.h>

#include <filesystem>

#include "models/scoring/scoring_functions.h"
#include "tests/models/scoring/scoring_fixture.h"
#include "tests/support/scratch_folder.h"

using namespace velquor;

namespace {

std::string text_at(const CellMatrix& m, std::size_t r, std::size_t c) { return m(r, c).StringValue(); }

}  // namespace

TEST(ModelScore, DotForIncompleteRows) {
    // Row 2 holds the text "a" where x2 should be a number, so its score cell is "."; the others
    // score 0.5 + 4 - 3 = 1.5 and 0.5 + 2 = 2.5.
    const CellMatrix x = range_of({{"x1", "x2"}, {1.0, 2.0}, {1.0, "a"}, {0.0, 1.0}});
    const CellMatrix r = model_score(cache_linear_x2_x1(), x);
    // One header row plus one row per data row.
    ASSERT_EQ(r.RowsInStructure(), 4u);
    ASSERT_EQ(r.ColumnsInStructure(), 1u);
    EXPECT_EQ(text_at(r, 0, 0), "Y Predicted");
    EXPECT_EQ(r(1, 0).NumericValue(), 1.5);
    EXPECT_EQ(text_at(r, 2, 0), ".");
    EXPECT_EQ(r(3, 0).NumericValue(), 2.5);
}

TEST(ModelScore, ClassProbabilityWay) {
    // testClassModel goes through its class-probability function, which fills every data row, so
    // even the row holding "a" gets class B.
    const CellMatrix r = model_score("testClassModel->1", range_of({{"x"}, {1.0}, {"a"}}));
    ASSERT_EQ(r.RowsInStructure(), 3u);
    ASSERT_EQ(r.ColumnsInStructure(), 3u);
    EXPECT_EQ(text_at(r, 0, 0), "Prob_A");
    EXPECT_EQ(text_at(r, 0, 1), "Prob_B");
    EXPECT_EQ(text_at(r, 0, 2), "Class Predicted");
    EXPECT_EQ(text_at(r, 2, 2), "B");
    // The type is exact: another letter case goes to the dispatch, which has no scorer for it.
    EXPECT_EQ(failure_of([] { model_score("testclassModel->1", range_of({{"x"}, {1.0}})); }), "Invalid model");
}

TEST(ModelScore, NodeScoringNeedsATreeModel) {
    const CellMatrix x = range_of({{"x"}, {1.0}});
    // A logistic handle is refused, and the message names the one type node scoring takes.
    EXPECT_EQ(failure_of([&] { model_score_node(cache_logistic_1_2(), x); }),
              "model_score_node works only for logisticRegBoostingTreeModel");
}

TEST(ModelEval, BinaryReportRecodesAtTheMidpoint) {
    const CellMatrix x = range_of({{"x"}, {1.0}, {2.0}, {3.0}, {4.0}});
    const CellMatrix y = range_of({{"y"}, {1.0}, {2.0}, {1.4}, {1.5}});
    // The fourth argument is numBins; eta = -1 + 0.5·x rises with x, so the scores rank the rows
    // in x order, which yields the pairs counted below.
    const CellMatrix r = model_eval(cache_logistic_1_2(), x, y, range_of({{1.0}}), CellMatrix(1, 1));
    EXPECT_EQ(text_at(r, 0, 0), "logisticRegModel Performance");
    // Events x = 2, 4 (y 2 and 1.5) against x = 1, 3 (y 1 and 1.4): 3 of 4 pairs concordant.
    EXPECT_EQ(r(5, 1).NumericValue(), 4.0);
    EXPECT_EQ(r(2, 1).NumericValue(), 0.75);
    EXPECT_EQ(text_at(r, r.RowsInStructure() - 1, 0), "End of output: model_eval");
}

TEST(ModelEval, ContinuousReportCountsParameters) {
    const CellMatrix x = range_of({{"x1", "x2"}, {1.0, 2.0}, {2.0, 1.0}, {3.0, 3.0}, {0.0, 0.0}});
    const CellMatrix y = range_of({{"y"}, {1.0}, {-4.0}, {0.0}, {1.0}});
    // numBins 2.9 is accepted though not whole, while 0.99, 0 and -1 are refused below; the 3 at
    // row 5 equals the parameter count dispatch reports for this model.
    const CellMatrix r = model_eval(cache_linear_x2_x1(), x, y, range_of({{2.9}}), CellMatrix(1, 1));
    EXPECT_EQ(text_at(r, 0, 0), "linearRegModel Performance");
    EXPECT_EQ(r(4, 1).NumericValue(), 4.0);
    EXPECT_EQ(r(5, 1).NumericValue(), 3.0);
    for (double bins : {0.99, 0.0, -1.0})
        EXPECT_EQ(failure_of([&] { model_eval(cache_linear_x2_x1(), x, y, range_of({{bins}}), CellMatrix(1, 1)); }),
                  "numBins must be a positive integer");
}

TEST(ModelEval, FileColumnNamedWeightIsAPredictorWithoutWeightName) {
    scratch_folder folder;
    const std::string file = folder.write("d.csv", "x1,weight,x2,y\n1,2,2,1\n2,1,1,0\n3,1,3,2\n");
    // The model uses x2 and x1 only; "weight" reaches it as one more column.
    const CellMatrix r = model_eval_from_file(cache_linear_x2_x1(), file, range_of({{" y "}}), range_of({{1.0}}),
                                              CellMatrix(), CellMatrix(1, 1));
    EXPECT_EQ(text_at(r, 0, 0), "linearRegModel Performance");
    EXPECT_EQ(r(4, 1).NumericValue(), 3.0);
    EXPECT_EQ(text_at(r, r.RowsInStructure() - 1, 0), "End of output: model_eval");
}

TEST(ModelScoreFromFile, AppendsScoresAndDots) {
    scratch_folder folder;
    // The input has no final newline and the output adds none; the row holding abc gets "." and
    // the first row 0.5 + 4 - 3 = 1.5.
    const std::string in = folder.write("a.csv", "x1,x2,y\n1,2,3\n4,abc,6");
    const std::string out = (folder / "out.csv").string();
    const CellMatrix r = model_score_from_file(cache_linear_x2_x1(), in, "p", out, CellMatrix(1, 1));
    EXPECT_EQ(text_at(r, 0, 0), "The score p has been appended in the file " + out);
    EXPECT_EQ(read_file(out), "x1,x2,y,p\n1,2,3,1.5\n4,abc,6,.");
}

TEST(ModelScoreFromFile, RefusesTheInputAsOutput) {
    scratch_folder folder;
    const std::string in = folder.write("a.csv", "x1,x2\n1,2\n");
    // The output path passes through ".", so it differs as text yet names the input; the call is
    // refused and the input keeps its bytes.
    const std::string dotted = (folder.path() / "." / "a.csv").string();
    EXPECT_EQ(failure_of([&] { model_score_from_file(cache_linear_x2_x1(), in, "p", dotted, CellMatrix(1, 1)); }),
              "input file and output file must be different");
    EXPECT_EQ(read_file(in), "x1,x2\n1,2\n");
}
