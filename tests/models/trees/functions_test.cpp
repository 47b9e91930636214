// tree and tree_from_file: one regression and one classification report cell by cell, against
// values worked out by hand from the data; the configuration table; a root-only tree.
#include <gtest/gtest.h>

#include <cmath>

#include "models/trees/tree_models.h"
#include "models/trees/decision_tree.h"
#include "tests/addin/range_builder.h"
#include "tests/support/scratch_folder.h"

using namespace velquor;

namespace velquor {
CellMatrix tree(const CellMatrix& x, const CellMatrix& y, const CellMatrix& treeConfig, const CellMatrix& weight);
CellMatrix tree_from_file(const std::string& filename, const CellMatrix& xNames, const CellMatrix& yName,
                          const CellMatrix& treeConfig, const CellMatrix& weightName, const CellMatrix& delimiter);
}  // namespace velquor

namespace {

// A 1-by-1 matrix passed where an optional weight or delimiter is left out.
const CellMatrix none(1, 1);

// Compares only the first cells.size() cells of row r: numbers within 1e-12 scaled by 1 + |want|,
// anything else exactly. An ASSERT failure returns from this helper only, so the test goes on to
// later rows.
void expect_row(const CellMatrix& m, std::size_t r, const std::vector<CellValue>& cells) {
    for (std::size_t c = 0; c < cells.size(); ++c) {
        const CellValue& want = cells[c];
        const CellValue& got = m(r, c);
        if (want.IsANumber()) {
            ASSERT_TRUE(got.IsANumber()) << "cell " << r << ", " << c;
            EXPECT_NEAR(got.NumericValue(), want.NumericValue(), 1e-12 * (1 + std::fabs(want.NumericValue())))
                << "cell " << r << ", " << c;
        } else {
            EXPECT_EQ(got, want) << "cell " << r << ", " << c;
        }
    }
}

// Two predictors that split the records the same way: "a" comes first and wins the tie.
const CellMatrix ls_x = range_of({{"a", "b"}, {1.0, 0.0}, {2.0, 0.0}, {3.0, 1.0}, {4.0, 1.0}});
// a <= 2 leaves y 1, 3 (mean 2) and y 10, 12 (mean 11); b = 0 picks the same two records.
const CellMatrix ls_y = range_of({{"y"}, {1.0}, {3.0}, {10.0}, {12.0}});
// numTerminals 2 allows one split; minSize and minChild of 1 replace the defaults of 50 and 30,
// which four records could not meet.
const CellMatrix one_split = range_of({{"numTerminals", 2.0}, {"minSize", 1.0}, {"minChild", 1.0}});

const CellMatrix gini_x = range_of({{"a"}, {1.0}, {2.0}, {3.0}, {4.0}, {5.0}, {6.0}});
const CellMatrix gini_y = range_of({{"y"}, {2.0}, {5.0}, {2.0}, {5.0}, {5.0}, {5.0}});
// Six records with weight total 7; the record at a = 3, whose y is 2, counts twice.
const CellMatrix gini_w = range_of({{"w"}, {1.0}, {1.0}, {2.0}, {1.0}, {1.0}, {1.0}});

}  // namespace

TEST(TreeFunction, RegressionReportCellByCell) {
    const CellMatrix r = tree(ls_x, ls_y, one_split, none);
    ASSERT_EQ(r.RowsInStructure(), 40u);  // N 3 + k 1 + 36
    ASSERT_EQ(r.ColumnsInStructure(), 10u);
    const std::string handle = r(0, 0).StringValue();
    EXPECT_EQ(handle.rfind("regressionTreeModel", 0), 0u);
    // Predictions 2, 2, 11, 11 around the mean 6.5: SST 85, SSE 4, SSR 81; two parameters.
    const double r2 = 81.0 / 85, F = 81.0 / 4 * 2, P = 1 - std::sqrt(F / (F + 2));
    expect_row(r, 2, {"Analysis of Variance"});
    expect_row(r, 4, {"Number of Records", 4.0});
    expect_row(r, 5, {"Number of Variables", 1.0});
    expect_row(r, 6, {"R-Square", r2});
    // 1 - (1 - R²)(n - 1)/(n - p) with n = 4 records and p = 2 parameters.
    expect_row(r, 7, {"Adj R-Square", 1 - (1 - r2) * 3 / 2});
    expect_row(r, 9, {E, "DF", "Sum", "Mean", "F Value", "P Value"});
    expect_row(r, 10, {"SSR", 1.0, 81.0, 81.0, F, P});
    expect_row(r, 11, {"SSE", 2.0, 4.0, 2.0, E});
    expect_row(r, 12, {"SST", 3.0, 85.0, 85.0 / 3, E});
    // sqrt(SSE / 2) = sqrt(2), the root of the error mean square.
    expect_row(r, 14, {"RMSE", std::sqrt(2.0)});
    expect_row(r, 15, {"Y-actual Mean", 6.5});
    expect_row(r, 16, {"Y-predicted Mean", 6.5});
    // RMSE over the mean, kept as a fraction, not a percent.
    expect_row(r, 17, {"Coeff Var", std::sqrt(2.0) / 6.5});
    expect_row(r, 19, {"Tree Configuration"});
    expect_row(r, 21, {"method", "LS"});
    expect_row(r, 22, {"numTerminals", 2.0});
    expect_row(r, 23, {"minSize", 1.0});
    expect_row(r, 24, {"minChild", 1.0});
    // one_split leaves maxLevel out, so the default 3 is shown.
    expect_row(r, 25, {"maxLevel", 3.0});
    expect_row(r, 27, {"Number of variables selected in model", 1.0});
    expect_row(r, 29, {"#", "Variable", "Relative Importance"});
    // b is not listed at all, not even with 0 importance.
    expect_row(r, 30, {1.0, "a", 100.0});
    expect_row(r, 32, {"Tree structure"});
    expect_row(r, 34, {"NodeIndex", "Level", "NodeStr", "NumRecords", "Y Mean", "Step", "SplitVariable", "SplitPoint",
                       "Gain", "Terminal"});
    // The root splits at a = 2, records at or below it going left; the gain 81 equals SSR.
    expect_row(r, 35, {1.0, 0.0, "A", 4.0, 6.5, 1.0, "a", 2.0, 81.0, "NO"});
    expect_row(r, 36, {2.0, 1.0, "L", 2.0, 2.0, E, E, E, E, "YES"});
    expect_row(r, 37, {3.0, 1.0, "R", 2.0, 11.0, E, E, E, E, "YES"});
    expect_row(r, 38, {E});
    expect_row(r, 39, {"End of output: decision tree"});

    const regressionTreeResult result =
        string_to_regressionTreeModelHandle(string_c(handle)).getBody().get_result();
    // The stored names add y and a "weight" name even though no weight range was given.
    EXPECT_EQ(result.names, (std::vector<std::string>{"a", "b", "y", "weight"}));
    ASSERT_EQ(result.nodes.size(), 3u);
    EXPECT_EQ(result.nodes[2].value, 11.0);
    // Stored nodes keep no record indices, only values such as the mean 11.
    EXPECT_TRUE(result.nodes[2].rowIndex.empty());
}

TEST(TreeFunction, ClassificationReportCellByCell) {
    const CellMatrix config = range_of({{"method", "Gini"}, {"numTerminals", 2.0}, {"minSize", 1.0}, {"minChild", 1.0}});
    const CellMatrix r = tree(gini_x, gini_y, config, gini_w);
    ASSERT_EQ(r.RowsInStructure(), 43u);  // N 3 + k 1 + 39
    EXPECT_EQ(r(0, 0).StringValue().rfind("classificationTreeModel", 0), 0u);
    // 5 is coded 1. Split a <= 3: left 2, 5, 2 (weights 1, 1, 2, share of 5s 1/4), right all 5s.
    const double ll0 = 4 * std::log(4.0 / 7) + 3 * std::log(3.0 / 7);
    const double ll1 = std::log(0.25) + 3 * std::log(0.75);
    // The record count 6, not the weight 7, is the n here: 1 - exp(2(ll0 - ll1)/n).
    const double r2 = 1 - std::exp(2 * (ll0 - ll1) / 6);
    expect_row(r, 2, {"Model Performance"});
    expect_row(r, 4, {"y", "Freq", "Percent", "Weight", "Weight Percent"});
    expect_row(r, 5, {"ALL", 6.0, 1.0, 7.0, 1.0});
    // Percent divides the record count by 6, Weight Percent the weight by 7; level 5 is listed
    // before 2.
    expect_row(r, 6, {5.0, 4.0, 4.0 / 6, 4.0, 4.0 / 7});
    expect_row(r, 7, {2.0, 2.0, 2.0 / 6, 3.0, 3.0 / 7});
    expect_row(r, 8, {"Number of Variables", 1.0});
    expect_row(r, 10, {E, "Intercept Only", "Full Model"});
    // One parameter for the intercept-only model and two for the full one; SC charges log 6 for
    // each.
    expect_row(r, 11, {"AIC", 2 - 2 * ll0, 4 - 2 * ll1});
    expect_row(r, 12, {"SC", std::log(6.0) - 2 * ll0, 2 * std::log(6.0) - 2 * ll1});
    expect_row(r, 13, {"-2LogL", -2 * ll0, -2 * ll1});
    expect_row(r, 14, {"R-Square", E, r2});
    // The R-square is divided by its largest reachable value, 1 - exp(2·ll0/6).
    expect_row(r, 15, {"Max-rescaled R-Square", E, r2 / (1 - std::exp(2 * ll0 / 6))});
    // Scores 1/4 for rows 1-3, 1 for rows 4-6: of the 8 (5, 2) pairs, 6 concordant, 2 tied.
    expect_row(r, 17, {"%Concordant", 0.75, "Somers' D", 0.75});
    expect_row(r, 18, {"%Discordant", 0.0, "Gamma", 1.0});
    // Tau-a is (6 - 0) over all 6·5/2 = 15 record pairs; c below counts each tie as half: (6 + 1)
    // / 8.
    expect_row(r, 19, {"%Tied", 0.25, "Tau-a", 6.0 / 15});
    expect_row(r, 20, {"#Pairs", 8.0, "c", 7.0 / 8});
    expect_row(r, 24, {"method", "GINI"});
    expect_row(r, 33, {1.0, "a", 100.0});
    // The root Y mean is the weighted share of 5s, 4/7. The gain is weighted Gini 2p(1 - p) times
    // weight: 7·2·(4/7)(3/7) = 24/7 at the root, 4·2·(1/4)(3/4) = 3/2 on the left, 0 on the right,
    // so 24/7 - 3/2 = 27/14.
    expect_row(r, 38, {1.0, 0.0, "A", 6.0, 4.0 / 7, 1.0, "a", 3.0, 27.0 / 14, "NO"});
    expect_row(r, 39, {2.0, 1.0, "L", 3.0, 0.25, E, E, E, E, "YES"});
    expect_row(r, 40, {3.0, 1.0, "R", 3.0, 1.0, E, E, E, E, "YES"});
    expect_row(r, 42, {"End of output: decision tree"});
    const classificationTreeResult result =
        string_to_classificationTreeModelHandle(string_c(r(0, 0).StringValue())).getBody().get_result();
    // The stored levels are ascending, 2 then 5, though the report lists 5 first.
    EXPECT_EQ(result.targetLevels, (std::vector<double>{2, 5}));
    EXPECT_EQ(result.names, (std::vector<std::string>{"a", "y", "w"}));
}

TEST(TreeFunction, RootOnlyTreeWithTheDefaults) {
    // method | gini alone: minSize 50 keeps the six records in the root.
    const CellMatrix r = tree(gini_x, gini_y, range_of({{"method", "gini"}}), gini_w);
    ASSERT_EQ(r.RowsInStructure(), 40u);  // N 1 + k 0 + 39
    expect_row(r, 24, {"method", "GINI"});
    // Unset values take their defaults: numTerminals 4, minSize 50, minChild 30 and maxLevel 3,
    // and lower-case gini is shown as GINI.
    expect_row(r, 25, {"numTerminals", 4.0});
    expect_row(r, 26, {"minSize", 50.0});
    expect_row(r, 27, {"minChild", 30.0});
    expect_row(r, 28, {"maxLevel", 3.0});
    expect_row(r, 30, {"Number of variables selected in model", 0.0});
    expect_row(r, 32, {"#", "Variable", "Relative Importance"});
    expect_row(r, 34, {"Tree structure"});
    // A root-only tree shows an empty NodeStr where a split root shows A.
    expect_row(r, 37, {1.0, 0.0, "", 6.0, 4.0 / 7, E, E, E, E, "YES"});
    expect_row(r, 39, {"End of output: decision tree"});
}

TEST(TreeFunction, Configuration) {
    struct config_case {
        CellMatrix config;
        std::string failure;  // empty: accepted
    };
    const std::string valid_names =
        " is not a valid treeConfig name. The valid names are method, numTerminals, minSize, minChild, and maxLevel.";
    // Names match in any letter case but are not trimmed, and the message shows the name
    // upper-cased with its blank; values are not trimmed either. An invalid tree followed by a
    // second method row is accepted.
    const std::vector<config_case> cases{
        {range_of({{"NumTerminals", 4.9}, {"MinSize", 1.0}, {"minchild", 1.0}, {"METHOD", "ls"}}), ""},
        {range_of({{" method", "LS"}}), " METHOD" + valid_names},
        {range_of({{"depth", 2.0}}), "DEPTH" + valid_names},
        {range_of({{"method", "gini "}}), "Error: wrong method of tree: only LS, GINI, or ENTROPY is valid."},
        {range_of({{"method", "tree"}, {"method", "LS"}}), ""},
        {range_of({{"method"}}), "Input treeConfig must have two columns, one for names and the other for values"},
        {range_of({{"minSize", "ten"}}), "non number cell asked to be a number"},
        {range_of({{1.0, 2.0}}), "non string cell asked to be a string"},
        {range_of({{"maxLevel", 3e9}}),
         "Error: the treeConfig value of maxLevel must be a finite number within the 32-bit integer range"},
        {range_of({{"minChild", std::nan("")}}),
         "Error: the treeConfig value of minChild must be a finite number within the 32-bit integer range"},
    };
    for (const config_case& c : cases) {
        // failure_of gives "(no failure)" when the call throws nothing.
        const std::string failure = failure_of([&] { read_tree_config(c.config); });
        EXPECT_EQ(failure, c.failure.empty() ? "(no failure)" : c.failure);
    }
    const tree_config config = read_tree_config(cases[0].config);
    // 4.9 is cut to 4, and the report below shows 4 too.
    EXPECT_EQ(config.numTerminals, 4);
    EXPECT_EQ(config.minSize, 1);
    EXPECT_EQ(config.method, "LS");
    const CellMatrix r = tree(ls_x, ls_y, cases[0].config, none);
    expect_row(r, 22, {"numTerminals", 4.0});
    EXPECT_EQ(failure_of([&] { tree(ls_x, ls_y, cases[3].config, none); }), cases[3].failure);
    // ENTROPY needs a two-level target, and ls_y has four distinct values.
    EXPECT_EQ(failure_of([&] { tree(ls_x, ls_y, range_of({{"method", "ENTROPY"}}), none); }),
              "Variable have 4 categories. It must be binary");
}

TEST(TreeFromFile, SameReportAsTheRangesAndAnEmptyTable) {
    scratch_folder folder;
    // The header ends in CR LF, the rest in LF, and w comes before a; the report must still match
    // the one built from ranges.
    const std::string file = folder.write("d.csv", "w,a,y\r\n1,1,2\n1,2,5\n2,3,2\n1,4,5\n1,5,5\n1,6,5\n");
    const CellMatrix config = range_of({{"method", "GINI"}, {"numTerminals", 2.0}, {"minSize", 1.0}, {"minChild", 1.0}});
    const CellMatrix from_file = tree_from_file(file, range_of({{"a"}}), range_of({{"y"}}), config,
                                                range_of({{"w"}}), none);
    const CellMatrix from_ranges = tree(gini_x, gini_y, config, gini_w);
    ASSERT_EQ(from_file.RowsInStructure(), from_ranges.RowsInStructure());
    // Row 0 holds each call's model handle, so the comparison starts at row 1 and covers the ten
    // report columns.
    for (std::size_t i = 1; i < from_file.RowsInStructure(); ++i)
        for (std::size_t j = 0; j < 10; ++j) EXPECT_EQ(from_file(i, j), from_ranges(i, j)) << i << ", " << j;

    const std::string empty = folder.write("e.csv", "a,y\n");
    // A header with no data lines is refused.
    EXPECT_EQ(failure_of([&] { tree_from_file(empty, range_of({{"a"}}), range_of({{"y"}}), one_split, none, none); }),
              "No input data for X");
}
