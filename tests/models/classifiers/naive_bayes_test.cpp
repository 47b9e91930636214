// Naive Bayes: counts and probabilities against a cross-tabulation of an expanded contingency
// table, the report layout, level orders, one class, the readers' messages in order, and scoring
// through model_score (hand-computed posteriors, unseen values, refused column kinds).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cell_tables.h"
#include "models/classifiers/naive_bayes_models.h"
#include "models/scoring/scoring_functions.h"
#include "tests/data/temp_folder.h"
#include "tests/support/scratch_folder.h"

CellMatrix naive_bayes_classifier(const CellMatrix& x, const CellMatrix& y);
CellMatrix naive_bayes_classifier_from_file(const std::string& filename, const CellMatrix& xNames,
                                            const CellMatrix& yName, const CellMatrix& delimiter);

namespace {

CellMatrix column(const std::string& name, const std::vector<CellValue>& values) {
    CellMatrix m(values.size() + 1, 1);
    m(0, 0) = name;
    for (std::size_t i = 0; i < values.size(); ++i) m(i + 1, 0) = values[i];
    return m;
}

std::string handle_of(const CellMatrix& report) { return report(0, 0).StringValue(); }

// Three numeric classes given as 3, 1, 2; a text predictor (red, Blue) and a numeric one
// (10, 2, 1, 7). combination_count rows of each combination; size s never occurs with
// class index s.
const std::vector<std::string> colors{"red", "Blue"};
const std::vector<double> sizes{10, 2, 1, 7};
const std::vector<double> classes{3, 1, 2};
int combination_count(std::size_t c, std::size_t s, std::size_t k) {
    return s == k ? 0 : static_cast<int>((1 + c + 2 * s + 3 * k) % 4 + 1);
}

TEST(NaiveBayes, CountsAndProbabilitiesMatchTheCrossTabulation) {
    CellMatrix x(1, 2), y;
    std::vector<CellValue> yValues;
    std::vector<std::vector<CellValue>> xRows;
    for (std::size_t k = 0; k < 3; ++k)
        for (std::size_t s = 0; s < 4; ++s)
            for (std::size_t c = 0; c < 2; ++c)
                for (int i = 0; i < combination_count(c, s, k); ++i) {
                    xRows.push_back({colors[c], sizes[s]});
                    yValues.emplace_back(classes[k]);
                }
    const std::size_t N = xRows.size();
    x = CellMatrix(N + 1, 2);
    x(0, 0) = "color";
    x(0, 1) = "size";
    for (std::size_t r = 0; r < N; ++r) {
        x(r + 1, 0) = xRows[r][0];
        x(r + 1, 1) = xRows[r][1];
    }
    const CellMatrix report = naive_bayes_classifier(x, column("grade", yValues));

    // Report order: classes 1, 2, 3 (indices 1, 2, 0 of `classes`); colors Blue, red; sizes 1, 2, 7, 10.
    const std::vector<std::size_t> classOrder{1, 2, 0}, colorOrder{1, 0}, sizeOrder{2, 1, 3, 0};
    std::vector<double> n(3, 0.0);
    std::vector<std::vector<double>> colorCount(2, std::vector<double>(3)), sizeCount(4, std::vector<double>(3));
    for (std::size_t k = 0; k < 3; ++k)
        for (std::size_t s = 0; s < 4; ++s)
            for (std::size_t c = 0; c < 2; ++c) {
                const double m = combination_count(c, s, k);
                n[k] += m;
                colorCount[c][k] += m;
                sizeCount[s][k] += m;
            }
    ASSERT_EQ(report.RowsInStructure(), 21u);
    ASSERT_EQ(report.ColumnsInStructure(), 7u);
    EXPECT_EQ(handle_of(report).rfind("naiveBayesClassificationModel-", 0), 0u);
    EXPECT_EQ(report(2, 0), CellValue("Number of records"));
    EXPECT_EQ(report(2, 1), CellValue(static_cast<double>(N)));
    EXPECT_EQ(report(3, 1), CellValue(2.0));
    EXPECT_EQ(report(4, 0), CellValue("Number of target classes"));
    EXPECT_EQ(report(4, 1), CellValue(3.0));
    EXPECT_EQ(report(7, 0), CellValue("grade"));
    EXPECT_EQ(report(10, 0), CellValue("Variable"));
    EXPECT_EQ(report(11, 0), CellValue("color"));
    EXPECT_EQ(report(14, 0), CellValue("size"));
    EXPECT_EQ(report(19, 0), blank);
    EXPECT_EQ(report(20, 0), CellValue("End of output: naive_bayes_classifier"));
    bool sawZero = false;
    for (std::size_t j = 0; j < 3; ++j) {
        const std::size_t k = classOrder[j];
        EXPECT_EQ(report(6, 2 * j + 1), CellValue("Class " + std::to_string(j + 1)));
        EXPECT_EQ(report(6, 2 * j + 2), CellValue(static_cast<double>(j + 1)));
        EXPECT_EQ(report(7, 2 * j + 1), CellValue("Freq"));
        EXPECT_EQ(report(10, 2 * j + 2), CellValue("Prob"));
        EXPECT_EQ(report(8, 2 * j + 1), CellValue(n[k]));
        EXPECT_EQ(report(8, 2 * j + 2), CellValue(n[k] / static_cast<double>(N)));
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(report(12 + i, 0), CellValue(colors[colorOrder[i]]));
            EXPECT_EQ(report(12 + i, 2 * j + 1), CellValue(colorCount[colorOrder[i]][k]));
            EXPECT_EQ(report(12 + i, 2 * j + 2), CellValue(colorCount[colorOrder[i]][k] / n[k]));
        }
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(report(15 + i, 0), CellValue(sizes[sizeOrder[i]]));
            EXPECT_EQ(report(15 + i, 2 * j + 1), CellValue(sizeCount[sizeOrder[i]][k]));
            EXPECT_EQ(report(15 + i, 2 * j + 2), CellValue(sizeCount[sizeOrder[i]][k] / n[k]));
            sawZero = sawZero || sizeCount[sizeOrder[i]][k] == 0.0;
        }
    }
    EXPECT_TRUE(sawZero) << "the fixture should hold a value never seen with some class";
}

TEST(NaiveBayes, LevelOrdersAndASingleClass) {
    const CellMatrix x = table({{"num", "txt"}, {10.0, "10"}, {2.0, "2"}, {1.0, "1"}, {2.0, "a"}, {2.0, "A"}});
    const CellMatrix report = naive_bayes_classifier(x, column("y", {"only", "only", "only", "only", "only"}));
    ASSERT_EQ(report.ColumnsInStructure(), 3u);
    ASSERT_EQ(report.RowsInStructure(), 11u + 4 + 6 + 2);
    EXPECT_EQ(report(6, 2), CellValue("only"));
    EXPECT_EQ(report(8, 2), CellValue(1.0));
    const cell_rows expected{{1.0, 1.0, 0.2}, {2.0, 3.0, 0.6}, {10.0, 1.0, 0.2}, {"txt", blank, blank},
                             {"1", 1.0, 0.2}, {"10", 1.0, 0.2}, {"2", 1.0, 0.2}, {"A", 1.0, 0.2},
                             {"a", 1.0, 0.2}};
    for (std::size_t i = 0; i < expected.size(); ++i)
        for (std::size_t j = 0; j < 3; ++j) EXPECT_EQ(report(12 + i, j), expected[i][j]) << i << "," << j;
}

TEST(NaiveBayes, RangeReaderMessagesInOrder) {
    const CellMatrix x = table({{"a"}, {1.0}, {2.0}});
    const CellMatrix y = column("y", {"p", "q"});
    struct Case {
        CellMatrix x, y;
        const char* message;
    };
    const std::vector<Case> cases{
        {table({{"a"}}), table({{"y"}}), "there is no input data for x"},
        {x, table({{"y"}}), "there is no input data for y"},
        {table({{"a"}}), table({{"y", "z"}, {1.0, 2.0}}), "there is no input data for x"},
        {x, table({{"y", "z"}, {1.0, 2.0}}), "Input data for y must be in one column"},
        {x, table({{1.0}, {1.0}, {2.0}}), "Header for variable name y must be a string"},
        {x, column("y", {"p", "q", "r"}), "The lengths of input data for x and y must be equal"},
        {table({{1.0}, {1.0}, {2.0}}), y, "Headers for variable names must be strings"},
    };
    for (const Case& c : cases) EXPECT_EQ(thrown_text([&] { naive_bayes_classifier(c.x, c.y); }), c.message);
}

TEST(NaiveBayes, FileVariantTrimsNamesAndChecksTheNameArguments) {
    scratch_folder folder;
    const std::string file = folder.write("nb.csv", "a,b,y\nu,1,P\nv,2,N\nu,2,P\n");
    const CellMatrix report =
        naive_bayes_classifier_from_file(file, table({{" a ", "b "}}), one(" y"), left_out);
    ASSERT_EQ(report.RowsInStructure(), 11u + 3 + 3 + 2);
    EXPECT_EQ(report(7, 0), CellValue("y"));
    EXPECT_EQ(report(6, 2), CellValue("N"));
    EXPECT_EQ(report(11, 0), CellValue("a"));
    EXPECT_EQ(report(12, 0), CellValue("u"));
    EXPECT_EQ(report(12, 3), CellValue(2.0));  // u with P
    EXPECT_EQ(report(18, 0), CellValue("End of output: naive_bayes_classifier"));

    struct Case {
        CellMatrix xNames, yName;
        std::string message;
    };
    const std::vector<Case> cases{
        {left_out, one("y"), "Error: independent variable names (xNames) are missing"},
        {table({{"a", "b"}, {"a", "b"}}), one("y"), "Error: independent variable names must be in one row or one column"},
        {table({{"a", 1.0}}), one("y"), "non string cell asked to be a string"},
        {one("a"), left_out, "Error: dependent variable name (yName) is missing"},
        {one("a"), table({{"y", "b"}}), "Error: only one dependent variable name (yName) is allowed"},
        {one("a"), one(1.0), "Error: dependent variable name (yName) is not a string"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(thrown_text([&] { naive_bayes_classifier_from_file(file, c.xNames, c.yName, left_out); }),
                  c.message);
}

TEST(NaiveBayes, ModelScoreGivesPosteriorsAndRefusesUnknownOrChangedColumns) {
    // Classes N (2 of 5) and P (3 of 5); P(a|N) = 0, P(b|N) = 1, P(a|P) = 2/3, P(b|P) = 1/3.
    const CellMatrix x = table({{"c"}, {"a"}, {"a"}, {"b"}, {"b"}, {"b"}});
    const std::string model = handle_of(naive_bayes_classifier(x, column("y", {"P", "P", "P", "N", "N"})));
    const CellMatrix scored = model_score(model, table({{"other", "c"}, {1.0, "b"}, {2.0, "a"}, {3.0, "z"}}));
    // b: N 0.4 * 1 = 0.4, P 0.6 / 3 = 0.2; a: N 0, P 0.4; z was never seen.
    expect_cells_near(cells(scored), {{"Prob_N", "Prob_P", "Class Predicted"},
                                      {0.4 / 0.6, 0.2 / 0.6, "N"},
                                      {0.0, 1.0, "P"},
                                      {0.0, 0.0, ""}});

    EXPECT_EQ(thrown_text([&] { model_score(model, table({{"d"}, {"a"}})); }),
              "The variable used in classifier: c: cannot be found in input data");
    EXPECT_EQ(thrown_text([&] { model_score(model, table({{"c"}, {1.0}})); }),
              "The variable used in classifier: c: is numeric in input data but was text in training");
    EXPECT_EQ(thrown_text([&] { model_score(model, table({{"c"}})); }), "there is no input data for x");

    // Numeric labels 0 and 1: texts in the header, numbers in the last column.
    const std::string numeric = handle_of(naive_bayes_classifier(x, column("y", {1.0, 1.0, 1.0, 0.0, 0.0})));
    expect_cells_near(cells(model_score(numeric, table({{"c"}, {"a"}}))),
                      {{"Prob_0", "Prob_1", "Class Predicted"}, {0.0, 1.0, 1.0}});
}

}  // namespace
