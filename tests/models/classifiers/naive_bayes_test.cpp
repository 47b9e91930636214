// Naive Bayes: counts and probabilities against a cross-tabulation of an expanded contingency
// table, the report layout, level orders, one class, the readers' messages in order, and scoring
// through model_score (hand-computed posteriors, unseen values, refused column kinds).
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "cell_tables.h"
#include "models/classifiers/naive_bayes_models.h"
#include "models/scoring/scoring_functions.h"
#include "tests/data/temp_folder.h"
#include "tests/support/scratch_folder.h"

using namespace velquor;

namespace velquor {
// The two entry points under test, declared here; their signatures must match the definitions for
// the test to link.
CellMatrix naive_bayes_classifier(const CellMatrix& x, const CellMatrix& y);
CellMatrix naive_bayes_classifier_from_file(const std::string& filename, const CellMatrix& xNames,
                                            const CellMatrix& yName, const CellMatrix& delimiter);
}  // namespace velquor

namespace {

// A named column: header on row 0, then one value per row.
CellMatrix column(const std::string& name, const std::vector<CellValue>& values) {
    CellMatrix m(values.size() + 1, 1);
    m(0, 0) = name;
    for (std::size_t i = 0; i < values.size(); ++i) m(i + 1, 0) = values[i];
    return m;
}

// Every report holds its model handle in the top-left cell.
std::string handle_of(const CellMatrix& report) { return report(0, 0).StringValue(); }

// Three numeric classes given as 3, 1, 2; a text predictor (red, Blue) and a numeric one
// (10, 2, 1, 7). combination_count rows of each combination; size s never occurs with
// class index s.
const std::vector<std::string> colors{"red", "Blue"};
const std::vector<double> sizes{10, 2, 1, 7};
const std::vector<double> classes{3, 1, 2};
// Size index s never appears with class index s; any other combination gives 1 to 4 rows. For
// example c = 0, s = 1, k = 0 gives (1 + 0 + 2 + 0) % 4 + 1 = 4 rows. Size 7 (s = 3) is the only
// size seen with every class.
int combination_count(std::size_t c, std::size_t s, std::size_t k) {
    return s == k ? 0 : static_cast<int>((1 + c + 2 * s + 3 * k) % 4 + 1);
}

TEST(NaiveBayes, CountsAndProbabilitiesMatchTheCrossTabulation) {
    CellMatrix x(1, 2), y;
    std::vector<CellValue> yValues;
    std::vector<std::vector<CellValue>> xRows;
    // Rows are made class by class, then size by size, then colour by colour, so the fit cannot
    // lean on row order for its level order.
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
    // The class column is named grade and holds the numbers 3, 1 and 2.
    const CellMatrix report = naive_bayes_classifier(x, column("grade", yValues));

    // Report order: classes 1, 2, 3 (indices 1, 2, 0 of `classes`); colors Blue, red; sizes 1, 2, 7, 10.
    const std::vector<std::size_t> classOrder{1, 2, 0}, colorOrder{1, 0}, sizeOrder{2, 1, 3, 0};
    // The expected tallies are rebuilt from combination_count alone, without reading xRows.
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
    // 11 fixed rows, then a name row and one row per level for each variable (1 + 2 for colour, 1
    // + 4 for size), then a blank row and the closing line: 11 + 3 + 5 + 2 = 21. The 7 columns are
    // the level column plus a Freq and a Prob column for each of the 3 classes.
    ASSERT_EQ(report.RowsInStructure(), 21u);
    ASSERT_EQ(report.ColumnsInStructure(), 7u);
    // rfind with position 0 matches only at the start, so this is a prefix test.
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
        // Class j takes columns 2j + 1 and 2j + 2; row 6 puts "Class j" over the first and the
        // label over the second.
        EXPECT_EQ(report(6, 2 * j + 1), CellValue("Class " + std::to_string(j + 1)));
        EXPECT_EQ(report(6, 2 * j + 2), CellValue(static_cast<double>(j + 1)));
        EXPECT_EQ(report(7, 2 * j + 1), CellValue("Freq"));
        EXPECT_EQ(report(10, 2 * j + 2), CellValue("Prob"));
        // Row 8 holds each class's count and its share of all N records.
        EXPECT_EQ(report(8, 2 * j + 1), CellValue(n[k]));
        EXPECT_EQ(report(8, 2 * j + 2), CellValue(n[k] / static_cast<double>(N)));
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(report(12 + i, 0), CellValue(colors[colorOrder[i]]));
            EXPECT_EQ(report(12 + i, 2 * j + 1), CellValue(colorCount[colorOrder[i]][k]));
            // A level's Prob is its count within the class over the class count, with no
            // smoothing, so an unseen pairing shows exactly 0.
            EXPECT_EQ(report(12 + i, 2 * j + 2), CellValue(colorCount[colorOrder[i]][k] / n[k]));
        }
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(report(15 + i, 0), CellValue(sizes[sizeOrder[i]]));
            EXPECT_EQ(report(15 + i, 2 * j + 1), CellValue(sizeCount[sizeOrder[i]][k]));
            EXPECT_EQ(report(15 + i, 2 * j + 2), CellValue(sizeCount[sizeOrder[i]][k] / n[k]));
            sawZero = sawZero || sizeCount[sizeOrder[i]][k] == 0.0;
        }
    }
    // Makes sure the zero-probability cells above were really checked.
    EXPECT_TRUE(sawZero) << "the fixture should hold a value never seen with some class";
}

// Numbers are ordered by value (1, 2, 10); texts by bytes ("1" < "10" < "2" < "A" < "a"), with "a"
// and "A" kept as two levels.
TEST(NaiveBayes, LevelOrdersAndASingleClass) {
    const CellMatrix x = table({{"num", "txt"}, {10.0, "10"}, {2.0, "2"}, {1.0, "1"}, {2.0, "a"}, {2.0, "A"}});
    const CellMatrix report = naive_bayes_classifier(x, column("y", {"only", "only", "only", "only", "only"}));
    ASSERT_EQ(report.ColumnsInStructure(), 3u);
    // num has a name row and 3 levels, txt a name row and 5 levels: 11 + 4 + 6 + 2 rows. One class
    // gives 3 columns.
    ASSERT_EQ(report.RowsInStructure(), 11u + 4 + 6 + 2);
    EXPECT_EQ(report(6, 2), CellValue("only"));
    // A single class gets prior 1.
    EXPECT_EQ(report(8, 2), CellValue(1.0));
    // The value 2 occurs in 3 of the 5 rows, hence count 3 and probability 0.6.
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
    // The pairs show the checks in order: with both x and y bad, the x message wins; y's shape and
    // header come before the length check; x's header is checked last.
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
    // The names " a ", "b " and " y" are trimmed before they are looked up in the file's header.
    const CellMatrix report =
        naive_bayes_classifier_from_file(file, table({{" a ", "b "}}), one(" y"), left_out);
    // a has levels u and v, and b has 1 and 2: 11 + 3 + 3 + 2 rows.
    ASSERT_EQ(report.RowsInStructure(), 11u + 3 + 3 + 2);
    EXPECT_EQ(report(7, 0), CellValue("y"));
    // Text classes are ordered N before P, so class 1 is N.
    EXPECT_EQ(report(6, 2), CellValue("N"));
    EXPECT_EQ(report(11, 0), CellValue("a"));
    EXPECT_EQ(report(12, 0), CellValue("u"));
    // Column 3 is the Freq of the second class, P; u occurs with P twice.
    EXPECT_EQ(report(12, 3), CellValue(2.0));  // u with P
    EXPECT_EQ(report(18, 0), CellValue("End of output: naive_bayes_classifier"));

    struct Case {
        CellMatrix xNames, yName;
        std::string message;
    };
    // Each case breaks one rule about the name arguments, while the other argument stays valid.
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

// The report's levels and counts against a cross-tabulation kept by the test in ordered maps
// (texts in byte order, numbers by value with 0 and -0 one key); row is the block's first row.
template <typename Value, typename Label>
void expect_block(const CellMatrix& report, std::size_t row, const std::string& name,
                  const std::map<Value, std::map<Label, double>>& cross, const std::map<Label, double>& classes) {
    EXPECT_EQ(report(row, 0), CellValue(name));
    for (const auto& [value, byClass] : cross) {
        // Each level takes the row under the previous one, in the map's order, which matches the
        // report's order.
        ++row;
        EXPECT_EQ(report(row, 0), CellValue(value)) << name << " row " << row;
        std::size_t k = 0;
        // Classes are walked in the order of their map, which is also the order of the report's
        // class columns; a class never seen with this value counts 0.
        for (const auto& [label, n] : classes) {
            const auto found = byClass.find(label);
            const double count = found == byClass.end() ? 0.0 : found->second;
            EXPECT_EQ(report(row, 2 * k + 1), CellValue(count)) << name << " row " << row << " class " << k;
            EXPECT_EQ(report(row, 2 * k + 2), CellValue(count / n)) << name << " row " << row << " class " << k;
            ++k;
        }
    }
}

// Many values (more than a small table holds, texts of every length up to 18 bytes, shared
// prefixes, trailing blanks, an empty text, 0 and -0) and six classes, text or numeric: the
// file road, which tallies lines as they are read, and the range road both match the
// cross-tabulation.
TEST(NaiveBayes, BothRoadsMatchACrossTabulationOfManyValuesAndClasses) {
    std::vector<std::string> words{"",         "a",          "ab",          "ab ",         " ab",     "abc",
                                   "abcd",     "abce",       "abcdefgh",    "abcdefgi",    "abcdefghi", "abcdefghj",
                                   "Abcdefghj", "zz z",      "long text 10", "long text 11", "abcdefgh\t"};
    // 60 more distinct ids push the word levels past 64 together with the 17 listed words.
    for (int i = 0; i < 60; ++i) words.push_back("id" + std::to_string(i * 7919));
    // stod turns "-0" into negative zero; a std::map compares it equal to 0, so both land on one
    // key.
    const std::vector<std::string> sizes{"2.5", "0", "-0", "10", "1e300", "-7"};
    const std::vector<std::string> grades{"B", "a", "A", "b", "a10", "a9"};
    // Each score is written to the file as an integer with "e-1", for example 3 as "6e-1". Both
    // 6e-1 and 6.0 / 10 round correctly to the same double, so the file and the range hold equal
    // labels.
    const std::vector<double> scores{3, -1, 0.5, 100, 2, 7};
    // Drops trailing blanks and tabs, so "ab " joins "ab" and "abcdefgh\t" joins "abcdefgh"; the
    // leading blank of " ab" stays.
    auto trimmed = [](std::string text) {
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
        return text;
    };

    std::string csv = "word,size,grade,score\n";
    std::vector<cell_rows::value_type> xRows, gradeRows, scoreRows;
    std::map<std::string, std::map<std::string, double>> wordByGrade;
    std::map<double, std::map<std::string, double>> sizeByGrade;
    std::map<std::string, std::map<double, double>> wordByScore;
    std::map<double, std::map<double, double>> sizeByScore;
    std::map<std::string, double> gradeCount;
    std::map<double, double> scoreCount;
    std::uint32_t state = 12345;
    const std::size_t N = 900;
    for (std::size_t r = 0; r < N; ++r) {
        // Unsigned 32-bit arithmetic wraps, so the draws are the same sequence on every run.
        state = state * 1103515245u + 12345u;
        // The low 8 bits are dropped from each draw.
        const std::uint32_t draw = state >> 8;
        // The first line sets the kinds: size must be a number there.
        const std::string& word = words[r < words.size() ? r : draw % words.size()];
        const std::string& size = sizes[(draw / 97) % sizes.size()];
        const std::size_t k = (draw / 13) % grades.size();
        csv += word + "," + size + "," + grades[k] + "," + std::to_string(static_cast<int>(scores[k] * 2)) + "e-1\n";
        const double sizeValue = std::stod(size), score = scores[k] * 2 / 10;
        xRows.push_back({word, sizeValue});
        gradeRows.push_back({grades[k]});
        scoreRows.push_back({score});
        wordByGrade[trimmed(word)][grades[k]] += 1;
        sizeByGrade[sizeValue][grades[k]] += 1;
        wordByScore[trimmed(word)][score] += 1;
        sizeByScore[sizeValue][score] += 1;
        gradeCount[grades[k]] += 1;
        scoreCount[score] += 1;
    }
    // Asserts that zero was drawn at all; 0 and -0 share this one key.
    ASSERT_EQ(sizeByGrade.count(0.0), 1u);
    // All six grades were drawn, so the report must have 6 classes.
    ASSERT_EQ(gradeCount.size(), 6u);
    ASSERT_GT(wordByGrade.size(), 64u);

    scratch_folder folder;
    const std::string file = folder.write("many.csv", csv);
    cell_rows xCells{{"word", "size"}}, gradeCells{{"grade"}}, scoreCells{{"score"}};
    xCells.insert(xCells.end(), xRows.begin(), xRows.end());
    gradeCells.insert(gradeCells.end(), gradeRows.begin(), gradeRows.end());
    scoreCells.insert(scoreCells.end(), scoreRows.begin(), scoreRows.end());
    const CellMatrix names = table({{"word", "size"}});
    // The file read and the range read must both give the same report.
    for (const CellMatrix& report : {naive_bayes_classifier_from_file(file, names, one("grade"), left_out),
                                     naive_bayes_classifier(table(xCells), table(gradeCells))}) {
        // 11 fixed rows, the word name row and its levels, the size name row and its levels, then
        // 2 closing rows.
        ASSERT_EQ(report.RowsInStructure(), 11 + wordByGrade.size() + 1 + sizeByGrade.size() + 1 + 2);
        // One level column plus Freq and Prob for each of the 6 grades.
        ASSERT_EQ(report.ColumnsInStructure(), 13u);
        EXPECT_EQ(report(2, 1), CellValue(static_cast<double>(N)));
        std::size_t k = 0;
        for (const auto& [label, n] : gradeCount) {
            // Grades in byte order: "A", "B", "a", "a10", "a9", "b".
            EXPECT_EQ(report(6, 2 * k + 2), CellValue(label));
            EXPECT_EQ(report(8, 2 * k + 1), CellValue(n));
            ++k;
        }
        expect_block(report, 11, "word", wordByGrade, gradeCount);
        // The size block starts after the word name row at 11 and its levels, at row 12 + word
        // levels.
        expect_block(report, 12 + wordByGrade.size(), "size", sizeByGrade, gradeCount);
    }
    for (const CellMatrix& report : {naive_bayes_classifier_from_file(file, names, one("score"), left_out),
                                     naive_bayes_classifier(table(xCells), table(scoreCells))}) {
        std::size_t k = 0;
        // Numeric class labels are ordered by value: -0.2, 0.1, 0.4, 0.6, 1.4, 20.
        for (const auto& [label, n] : scoreCount) {
            EXPECT_EQ(report(6, 2 * k + 2), CellValue(label));
            // Row 8's even columns hold each class's share of the 900 records.
            EXPECT_EQ(report(8, 2 * k + 2), CellValue(n / static_cast<double>(N)));
            ++k;
        }
        expect_block(report, 11, "word", wordByScore, scoreCount);
        expect_block(report, 12 + wordByScore.size(), "size", sizeByScore, scoreCount);
    }
}

// The file is read once, but its messages come as from reading the predictors and then the
// target: a short line is found before a missing target.
TEST(NaiveBayes, FileMessagesComeInTheOrderOfTheTwoReadings) {
    scratch_folder folder;
    const std::string good = folder.write("good.csv", "a,b,y\nu,1,P\nv,2,N\n");
    const std::string shortLine = folder.write("short.csv", "a,b,y\nu,1,P\nv,2\n");
    const std::string shortFirst = folder.write("first.csv", "a,b,y\nu,1\nv,2,N\n");
    const std::string missing = (folder / "none.csv").string();
    const CellMatrix ab = table({{"a", "b"}});
    struct Case {
        std::string file;
        CellMatrix xNames;
        std::string yName, message;
    };
    // A missing x name is reported before a missing y name. A short line is reported even when the
    // target z is also missing. Data lines are counted from 1, after the header.
    const std::vector<Case> cases{
        {missing, ab, "y", "Error: cannot open file " + missing},
        {good, table({{"a", "q"}}), "z", "Error: cannot find the variable (q) in data file"},
        {good, ab, "z", "Error: cannot find the variable (z) in data file"},
        {shortLine, ab, "z", "Error: data line 2 (2 fields) must have the same size as head (3 fields)"},
        {shortLine, ab, "y", "Error: data line 2 (2 fields) must have the same size as head (3 fields)"},
        {shortFirst, ab, "z", "Error: data line 1 (2 fields) must have the same size as head (3 fields)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(thrown_text([&] { naive_bayes_classifier_from_file(c.file, c.xNames, one(c.yName), left_out); }),
                  c.message)
            << c.file << " " << c.yName;

    // A header without data lines has no class to estimate: refused as ranges without
    // records are, rather than a report whose counts do not fit its single column.
    const std::string headerOnly = folder.write("head.csv", "a,b,y\n");
    EXPECT_EQ(thrown_text([&] { naive_bayes_classifier_from_file(headerOnly, ab, one("y"), left_out); }),
              "there is no input data for x");
}

TEST(NaiveBayes, ModelScoreGivesPosteriorsAndRefusesUnknownOrChangedColumns) {
    // Classes N (2 of 5) and P (3 of 5); P(a|N) = 0, P(b|N) = 1, P(a|P) = 2/3, P(b|P) = 1/3.
    const CellMatrix x = table({{"c"}, {"a"}, {"a"}, {"b"}, {"b"}, {"b"}});
    const std::string model = handle_of(naive_bayes_classifier(x, column("y", {"P", "P", "P", "N", "N"})));
    // Columns are matched by name, so the extra column "other" is ignored and c is found second.
    const CellMatrix scored = model_score(model, table({{"other", "c"}, {1.0, "b"}, {2.0, "a"}, {3.0, "z"}}));
    // b: N 0.4 * 1 = 0.4, P 0.6 / 3 = 0.2; a: N 0, P 0.4; z was never seen.
    expect_cells_near(cells(scored), {{"Prob_N", "Prob_P", "Class Predicted"},
                                      {0.4 / 0.6, 0.2 / 0.6, "N"},
                                      {0.0, 1.0, "P"},
                                      {0.0, 0.0, ""}});

    // A missing predictor, a predictor that changed from text to number, and an input without rows
    // each stop the scoring with a message.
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
