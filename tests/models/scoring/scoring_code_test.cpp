// Scoring code: the linear form byte for byte, the language of a file name, PMML written and
// read back (escaped names included), names refused in SAS and C, and saving that never
// loses an existing file.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "core/error.h"
#include "models/regression/regression_models.h"
#include "models/scoring/model_scoring.h"
#include "models/scoring/model_type_names.h"
#include "models/regression/pmml_reader.h"
#include "models/regression/regression_scoring_code.h"
#include "models/scoring/scoring_functions.h"
#include "tests/models/scoring/scoring_fixture.h"
#include "tests/support/scratch_folder.h"

using namespace velquor;

// The intercept comes last in the estimates and is written first; 1/3 appears with 16 significant
// digits, names are padded to the longest (income) so the "*" line up, and each coefficient is
// bracketed so -2 keeps its sign after "+".
TEST(ScoringCode, LinearFormPadsNamesAndKeepsSigns) {
    std::ostringstream out;
    write_linear_reg_scoring_code("SAS", {"abc", "income"}, {0.1, -2.0, 1.0 / 3.0}, out);
    EXPECT_EQ(out.str(),
              "/* Linear regression model scoring code in SAS */\n\n"
              "yhat = 0.3333333333333333\n"
              "\t+ abc    * (0.1)\n"
              "\t+ income * (-2)\n"
              ";\n");
    std::ostringstream logistic;
    // Asked for XML, the logistic writer still writes C, as its header shows; with no names only
    // the intercept and the logistic transform remain.
    write_logistic_reg_scoring_code("XML", {}, {2.5e-05}, logistic);
    EXPECT_EQ(logistic.str(),
              "/* Logistic regression model scoring code in C */\n\nyhat = 2.5e-05\n;\nyhat = 1 / (1 + exp(-yhat));\n");
}

TEST(ScoringCode, PiecewiseConditions) {
    // Traced through the expected code: the third value is the split, and the next four are the
    // left intercept, left slope, right intercept and right slope.
    const row_matrix segments = {{3, 4, 2.5, 1, 0.5, -1, 2, 0.9}};
    std::ostringstream c, sas;
    write_piecewise_reg_scoring_code("C", {"x"}, segments, c);
    write_piecewise_reg_scoring_code("SAS", {"x"}, segments, sas);
    // The C form names the transformed variable w followed by the variable name; the SAS form
    // below differs by adding then.
    EXPECT_EQ(c.str(),
              "/* Piecewise linear regression transformation scoring code in C */\n\n/* x */\n"
              "if (x <= 2.5) wx = 1 + (0.5) * x;\nelse wx = -1 + (2) * x;\n\n");
    EXPECT_NE(sas.str().find("if (x <= 2.5) then wx = 1"), std::string::npos);

    // A variable without a split is named instead of writing "nan" into the code.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const row_matrix unsplit = {{3, 4, 2.5, 1, 0.5, -1, 2, 0.9}, {3, 4, nan, nan, nan, nan, nan, nan}};
    std::ostringstream none;
    try {
        write_piecewise_reg_scoring_code("C", {"x", "age"}, unsplit, none);
        ADD_FAILURE() << "no failure";
    } catch (const velquor::error& e) {
        EXPECT_STREQ(e.what(), "Variable age has no split in the piecewise model: its scoring code cannot be written");
    }
    // Nothing reaches the stream, not even the valid block for x, so the check on age comes before
    // any writing.
    EXPECT_EQ(none.str(), "");
}

TEST(ScoringCode, LanguageOfTheFileName) {
    const struct {
        const char* name;
        const char* language;
    } cases[] = {{"m.XML", "XML"}, {"m.xml", "XML"}, {"m.Xml", "XML"}, {"m.c", "C"},     {"m.CPP", "C"},
                 {"m.h", "C"},     {"m.java", "C"},  {"c", "C"},        {"H", "C"},       {"m.sas", "SAS"},
                 {"m.txt", "SAS"}, {"m", "SAS"},     {"m.", "SAS"},     {"dir.c/code", "SAS"}};
    // Any letter case of .xml gives XML; .c, .cpp, .h and .java give C, as do the bare names c and
    // H; the remaining cases give SAS, including no extension, a trailing dot and a dot only in
    // the directory part.
    for (const auto& c : cases) EXPECT_EQ(code_language_of(c.name), c.language) << c.name;
}

TEST(ScoringCode, NamesThatCannotBeWrittenAreRefused) {
    // The comment closer, the newline, the leading digit and the blank each cause refusal; the
    // message starts with the name, and the stream stays empty though ok comes first.
    for (const std::string name : {"a*/b", "a\nb", "1x", "a b"}) {
        std::ostringstream out;
        const std::string message =
            failure_of([&] { write_linear_reg_scoring_code("C", {"ok", name}, {1, 2, 3}, out); });
        EXPECT_EQ(message.rfind("Variable name " + name + " cannot be written in scoring code", 0), 0u) << message;
        EXPECT_TRUE(out.str().empty());
    }
}

TEST(Pmml, WrittenAndReadBack) {
    scratch_folder folder;
    const std::vector<std::string> names = {"plain", "q\"uote", "<tag>", "a&b", "it's"};
    const std::vector<double> estimates = {1.0 / 3.0, -2.5e-7, 123456.789, 7, 1e300, -0.1};
    std::ostringstream out;
    write_linear_reg_scoring_code("XML", names, estimates, out);
    // The double quote is escaped as &quot; inside the attribute, and reading undoes the escapes
    // for all five names.
    EXPECT_NE(out.str().find("name=\"q&quot;uote\""), std::string::npos);
    const std::string file = folder.write("model.xml", out.str());
    linearRegResult back;
    read_linear_reg_pmml(back, file);
    EXPECT_EQ(back.x_names, names);
    ASSERT_EQ(back.estimates.size(), estimates.size());
    // The tolerance is relative: 7 may move by 7e-15 and 1e300 by 1e285, so each estimate must
    // come back with nearly all of its digits.
    for (std::size_t i = 0; i < estimates.size(); ++i)
        EXPECT_NEAR(back.estimates[i], estimates[i], std::fabs(estimates[i]) * 1e-15) << i;
}

TEST(Pmml, ScoresAsTheCachedModel) {
    scratch_folder folder;
    linearRegResult r;
    r.x_names = {"x1", "x2"};
    r.estimates = {1.3499999999999999, 1.0 / 7.0, -0.3500000000000001};
    const std::string handle = cache_new_model<linearRegModel>(r);
    // The mixed-case .Xml name selects PMML output.
    const std::string file = (folder / "m.Xml").string();
    model_save_scoring_code(handle, file);
    const row_matrix rows = {{3, 3}, {-1e3, 2.5}};
    std::vector<double> cached, from_file, targets;
    std::string type, kind;
    std::int32_t params = 0;
    do_model_score(handle, {"x1", "x2"}, rows, cached, type, kind, params, targets);
    // The file path with blanks around it still names a PMML file; because type, kind and params
    // are reused, the checks below see the values the file call left.
    do_model_score(" " + file + " ", {"x1", "x2"}, rows, from_file, type, kind, params, targets);
    EXPECT_EQ(type, "linearRegModel");
    EXPECT_EQ(kind, "CONT");
    EXPECT_EQ(params, 3);
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_NEAR(from_file[i], cached[i], std::fabs(cached[i]) * 1e-12);
}

TEST(Pmml, MissingPartsAreNamed) {
    scratch_folder folder;
    const struct {
        const char* body;
        const char* named;
    } cases[] = {
        {"<PMML></PMML>", "no RegressionModel element"},
        {"<PMML><RegressionModel></RegressionModel></PMML>", "no RegressionTable element"},
        {"<PMML><RegressionModel><RegressionTable/></RegressionModel></PMML>", "without its intercept attribute"},
        {"<pmml><regressionmodel><regressiontable intercept='1'><numericpredictor coefficient='2'/>"
         "</regressiontable></regressionmodel></pmml>",
         "NumericPredictor without its name attribute"},
        {"<PMML><RegressionModel><RegressionTable intercept='1'><NumericPredictor name='x'/>"
         "</RegressionTable></RegressionModel></PMML>",
         "NumericPredictor without its coefficient attribute"},
    };
    for (const auto& c : cases) {
        const std::string file = folder.write("m.xml", c.body);
        linearRegResult r;
        const std::string message = failure_of([&] { read_linear_reg_pmml(r, file); });
        // Each body lacks one part, and the message must name it; the fourth case uses lower-case
        // element names and still fails only for the missing name.
        EXPECT_NE(message.find(c.named), std::string::npos) << c.body << " -> " << message;
    }
    // Lower case names are read, a predictor outside the first table is not, and a coefficient
    // that is no number reads as 0.
    const std::string file = folder.write(
        "ok.xml",
        "<PMML><REGRESSIONMODEL><REGRESSIONTABLE INTERCEPT=' 2.5'><NUMERICPREDICTOR NAME='a' COEFFICIENT='x'/>"
        "</REGRESSIONTABLE><RegressionTable intercept='9'><NumericPredictor name='b' coefficient='1'/>"
        "</RegressionTable></REGRESSIONMODEL></PMML>");
    linearRegResult r;
    read_linear_reg_pmml(r, file);
    // INTERCEPT ' 2.5' with its leading blank reads as 2.5, COEFFICIENT 'x' reads as 0, and b from
    // the second table is left out; the intercept again sits last.
    EXPECT_EQ(r.x_names, std::vector<std::string>{"a"});
    EXPECT_EQ(r.estimates, (std::vector<double>{0, 2.5}));
}

TEST(SaveScoringCode, FailuresKeepAnExistingFile) {
    scratch_folder folder;
    const std::string file = folder.write("keep.sas", "precious");
    const std::string handle = cache_linear_x2_x1();
    // substr(14) drops the 14 letters of linearRegModel, keeping "->" and the id; the upper-case
    // type is refused by saving as it is by scoring.
    EXPECT_EQ(failure_of([&] { model_save_scoring_code("LINEARREGMODEL" + handle.substr(14), file); }),
              "Invalid model");
    // An id that is not cached gives the cache's message, whose start is checked.
    EXPECT_EQ(failure_of([&] { model_save_scoring_code("linearRegModel->999999", file); })
                  .rfind("Error: could not find", 0),
              0u);
    linearRegResult bad;
    bad.x_names = {"x*/"};
    bad.estimates = {1, 2};
    const std::string bad_handle = cache_new_model<linearRegModel>(bad);
    EXPECT_NE(failure_of([&] { model_save_scoring_code(bad_handle, file); }).find("x*/"), std::string::npos);
    // None of the three failures above touched the existing file.
    EXPECT_EQ(read_file(file), "precious");
    const CellMatrix ok = model_save_scoring_code(handle, file);
    EXPECT_EQ(ok(0, 0).StringValue(), "Scoring code of linearRegModel is successfully saved to " + file);
    // A .sas name selects SAS, and success replaces the old contents.
    EXPECT_EQ(read_file(file).rfind("/* Linear regression model scoring code in SAS */", 0), 0u);
    // A file in a folder that does not exist is reported as an open failure with its full path.
    EXPECT_EQ(failure_of([&] { model_save_scoring_code(handle, (folder / "no/such/dir.c").string()); }),
              "Error: open file " + (folder / "no/such/dir.c").string() + " failed!");
}

TEST(SaveScoringCode, TestOnlyTypeIsExported) {
    scratch_folder folder;
    const std::string file = (folder / "t.java").string();
    // The .java name selects C, which the test writer echoes in its comment.
    model_save_scoring_code("testOnlyModel->7", file);
    EXPECT_EQ(read_file(file), "/* C */ yhat = a * 10;\n");
}
