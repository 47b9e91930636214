// do_model_score and the builders' evaluation: the model type of a model argument, columns
// found by name, the kind and parameter count of each type, and the recoding of binary targets.
#include <gtest/gtest.h>

#include "models/scoring/model_scoring.h"
#include "models/scoring/model_type_names.h"
#include "tests/models/scoring/scoring_fixture.h"

using namespace velquor;

namespace {

// Holds what do_model_score returns through its reference arguments; params starts at -1 so a call
// that never sets it cannot pass for a real count.
struct scored {
    std::vector<double> scores;
    std::string type, kind;
    std::int32_t params = -1;
    std::vector<double> targets;
};

// Each call fills a new scored, so no earlier call's output can satisfy a later check.
scored score(const std::string& model, const std::vector<std::string>& names, const row_matrix& rows) {
    scored s;
    do_model_score(model, names, rows, s.scores, s.type, s.kind, s.params, s.targets);
    return s;
}

}  // namespace

TEST(ModelArgument, PmmlNamesAndTypes) {
    // Blanks, tabs, letter case and a directory part are allowed; the name must end in ".xml"
    // itself, so a suffix after it or a missing dot fails.
    for (const char* name : {"model.xml", "  model.Xml\t", " dir/model.XML "}) EXPECT_TRUE(names_pmml_file(name)) << name;
    for (const char* name : {"model.xml.bak", "modelxml", "linearRegModel->1"})
        EXPECT_FALSE(names_pmml_file(name)) << name;
    EXPECT_EQ(model_type_of("linearRegModel->12"), "linearRegModel");
    EXPECT_EQ(model_type_of("no dash"), "no dash");
}

TEST(Dispatch, UnknownTypesAndMisses) {
    const std::string handle = cache_linear_x2_x1();
    const row_matrix rows = {{1, 2}};
    const std::vector<std::string> names = {"x1", "x2"};
    EXPECT_EQ(failure_of([&] { score("model.xml.bak", names, rows); }), "Invalid model");
    std::string upper = handle;
    // Upper-cased, the type part reads LINEARREGMODEL, which dispatch refuses as a type rather
    // than reporting a cache miss.
    for (char& c : upper) c = static_cast<char>(toupper(c));
    EXPECT_EQ(failure_of([&] { score(upper, names, rows); }), "Invalid model");
    // The type before "-" is right; the trailing blank makes the cache miss.
    EXPECT_EQ(failure_of([&] { score(handle + " ", names, rows); }).rfind("Error: could not find", 0), 0u);
    // The cache itself ignores letter case.
    EXPECT_EQ(score("linearRegModel" + handle.substr(14), names, rows).scores.size(), 1u);
    // Dispatch refuses the piecewise type with the same message, though the handle is well formed.
    EXPECT_EQ(failure_of([&] { score("piecewiseLinearRegModel->1", names, rows); }), "Invalid model");
}

TEST(Dispatch, ColumnsFoundByName) {
    const std::string handle = cache_linear_x2_x1();
    // x3 gets no weight; y = 0.5 + 2·x2 - 3·x1.
    scored s = score(handle, {"x1", "x3", "x2"}, {{1, 100, 2}, {0, -7, 1}});
    EXPECT_EQ(s.scores, (std::vector<double>{0.5 + 4 - 3, 0.5 + 2}));
    EXPECT_EQ(s.type, "linearRegModel");
    EXPECT_EQ(s.kind, "CONT");
    EXPECT_EQ(s.params, 3);
    // A repeated name is read at its first column.
    s = score(handle, {"x1", "x2", "x1"}, {{1, 2, 50}});
    // Reading the later x1 would give 0.5 + 4 - 150 = -145.5.
    EXPECT_EQ(s.scores, (std::vector<double>{1.5}));
    EXPECT_EQ(failure_of([&] { score(handle, {"x1", "x3"}, {{1, 2}}); }),
              "The variable (x2) in model cannot be found in data matrix");
}

TEST(Dispatch, PolynomialPowers) {
    const std::string handle = cache_poly_t3();
    // The model names t_1 to t_3, yet the data column is plain t: the powers come from t, and u is
    // ignored.
    const scored s = score(handle, {"u", "t"}, {{9, 2}, {9, -1}});
    // 1 + 2t - t² + 0.5t³
    EXPECT_EQ(s.scores, (std::vector<double>{1 + 4 - 4 + 4, 1 - 2 - 1 - 0.5}));
    EXPECT_EQ(s.params, 4);
    EXPECT_EQ(failure_of([&] { score(handle, {"u"}, {{1}}); }),
              "The variable (t) in model cannot be found in data matrix");
}

TEST(Dispatch, LogisticKindAndTargets) {
    const scored s = score(cache_logistic_1_2(), {"x"}, {{2}});
    // eta = -1 + 0.5·2 = 0, and 1 / (1 + e^0) = 0.5.
    EXPECT_DOUBLE_EQ(s.scores[0], 0.5);
    EXPECT_EQ(s.kind, "BIN");
    EXPECT_EQ(s.params, 0);
    EXPECT_EQ(s.targets, (std::vector<double>{1, 2}));
}

TEST(Dispatch, ShortRowsAndNoRows) {
    const std::string handle = cache_linear_x2_x1();
    EXPECT_EQ(failure_of([&] { score(handle, {"x1", "x2"}, {{1, 2}, {1}}); }),
              "Data row 2 has 1 values, fewer than the 2 data names");
    const scored s = score(handle, {"x1", "x2"}, {});
    EXPECT_TRUE(s.scores.empty());
    // With no rows the scores stay empty, but the parameter count still comes from the model.
    EXPECT_EQ(s.params, 3);
}

TEST(Dispatch, TestOnlyTypeIsScoredAndEvaluated) {
    const scored s = score("testOnlyModel->7", {"b", "a"}, {{1, 2}, {3, 4}});
    // The test scorer finds "a" by name: a is the second column, giving 10·2 and 10·4.
    EXPECT_EQ(s.scores, (std::vector<double>{20, 40}));
    EXPECT_EQ(s.params, 2);
    contPerformanceStats stats;
    score_and_eval_cont("testOnlyModel->7", {"a"}, {{1}, {2}, {3}}, {10, 20, 31}, {1, 1, 1}, stats);
    EXPECT_EQ(stats.numRecords, 3);
    // numParams is the 2 that the test scorer writes, not a count taken from the data.
    EXPECT_EQ(stats.numParams, 2);
}

TEST(Evaluation, BinaryRecodingAtTheMidpoint) {
    const row_matrix t = evaluation_table({1, 2, 1.4, 1.5}, {0.1, 0.2, 0.3, 0.4}, {1, 1, 1, 2}, "BIN", {1, 2});
    ASSERT_EQ(t.size(), 4u);
    // Targets 1 and 2 give the midpoint 1.5; a target at or above it becomes 1, so 1.4 gives 0 and
    // 1.5 gives 1.
    EXPECT_EQ((std::vector<double>{t[0][0], t[1][0], t[2][0], t[3][0]}), (std::vector<double>{0, 1, 0, 1}));
    // Each row holds the recoded target, the score and the weight.
    EXPECT_EQ(t[3], (std::vector<double>{1, 0.4, 2}));
    // Held as 5 then 3: 5 is still the event.
    const row_matrix u = evaluation_table({5, 3}, {0, 0}, {1, 1}, "BIN", {5, 3});
    EXPECT_EQ(u[0][0], 1.0);
    EXPECT_EQ(u[1][0], 0.0);
}

TEST(Evaluation, WrongKindLeavesTheRecordAlone) {
    binPerformanceStats bin;
    bin.numRecords = -5;
    // A continuous model given to the binary evaluation leaves the stats untouched, so the -5
    // survives.
    score_and_eval_bin(cache_linear_x2_x1(), {"x1", "x2"}, {{1, 2}, {2, 1}, {3, 3}}, {1, 0, 1}, {1, 1, 1}, bin);
    EXPECT_EQ(bin.numRecords, -5);
    contPerformanceStats cont;
    cont.numRecords = -5;
    score_and_eval_cont(cache_logistic_1_2(), {"x"}, {{1}, {2}, {3}}, {1, 2, 1}, {1, 1, 1}, cont);
    EXPECT_EQ(cont.numRecords, -5);
    // The right kind fills the overall statistics from recoded targets.
    score_and_eval_bin(cache_logistic_1_2(), {"x"}, {{1}, {2}, {3}}, {1, 2, 1}, {1, 1, 1}, bin);
    // Targets 1, 2, 1 recode at 1.5 to 0, 1, 0: one event in three records.
    EXPECT_EQ(bin.numRecords, 3);
    EXPECT_EQ(bin.numOnes, 1);
}
