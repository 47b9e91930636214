// The continuous-predictor scoring code: exact texts in SAS and C, and C code compiled and run
// on sample values.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "models/scoring/code_name_check.h"
#include "models/woe/woe_xcont_scoring_code.h"
#include "tests/addin/range_builder.h"
#include "tests/support/compiled_scores.h"

using namespace velquor;

namespace {

// A bin table from upper bounds and values: the value sits in column 9 (binary target) and
// column 4 (continuous target); the total row last.
row_matrix table_of(const std::vector<double>& bounds, const std::vector<double>& values) {
    row_matrix table;
    for (std::size_t k = 0; k < bounds.size(); ++k) {
        std::vector<double> row(12, 0.0);
        row[1] = bounds[k];
        row[4] = row[9] = values[k];
        table.push_back(row);
    }
    table.push_back(std::vector<double>(12, 0.0));
    return table;
}

std::string ybin_code(const std::string& language, const std::vector<std::string>& names,
                      const std::vector<row_matrix>& tables, const std::vector<double>& missing) {
    std::ostringstream out;
    write_woe_xcont_ybin_scoring_code(language, names, tables, missing, out);
    return out.str();
}

}  // namespace

// In SAS a missing value compares below every number, so the -1e38 lower bound keeps a missing age
// out of the first bin and sends it to the else branch with the missing value 0. The C text has no
// lower bound because a NaN fails every comparison and reaches the else branch anyway.
TEST(WoeXcontScoringCode, AgeInSasAndC) {
    const std::vector<row_matrix> tables{table_of({30, 60}, {-0.5, 0.4})};
    EXPECT_EQ(ybin_code("SAS", {"age"}, tables, {0}),
              "/* WOE transformation scoring code in SAS */\n\n/* age */\n"
              "if (-1e38 < age <= 30) then wage = -0.5;\nelse if (age > 30) then wage = 0.4;\nelse wage = 0;\n\n");
    EXPECT_EQ(ybin_code("C", {"age"}, tables, {0}),
              "/* WOE transformation scoring code in C */\n\n/* age */\n"
              "if (age <= 30) wage = -0.5;\nelse if (age > 30) wage = 0.4;\nelse wage = 0;\n\n");
}

// The middle SAS bin carries both of its bounds, and 1/3 is printed with sixteen significant
// digits. The one-bin table gives an unconditional assignment, so its missing value 9 never
// appears. The table with only the total row gives 0 even though its missing value is 9.
TEST(WoeXcontScoringCode, ThreeBinsOneBinAndNoBin) {
    const std::vector<row_matrix> tables{table_of({1, 2, 3}, {0.1, 1.0 / 3, -2}), table_of({5}, {0.25}),
                                         row_matrix{std::vector<double>(12, 0.0)}};
    EXPECT_EQ(ybin_code("SAS", {"x", "one", "gone"}, tables, {1.5, 9, 9}),
              "/* WOE transformation scoring code in SAS */\n\n/* x */\n"
              "if (-1e38 < x <= 1) then wx = 0.1;\n"
              "else if (1 < x <= 2) then wx = 0.3333333333333333;\n"
              "else if (x > 2) then wx = -2;\n"
              "else wx = 1.5;\n\n"
              "/* one */\nwone = 0.25;\n\n/* gone */\nwgone = 0;\n\n");
    // The continuous-target writer uses a different header comment. Its middle branches test only
    // the upper bound, since the earlier else-if branches have already taken every lower value.
    std::ostringstream c;
    write_woe_xcont_ycont_scoring_code("C", {"x"}, {tables[0]}, {1.5}, c);
    EXPECT_EQ(c.str(),
              "/* WOE transformation scoring code in C */\n\n/* WOE transformation for x */\n"
              "if (x <= 1) wx = 0.1;\nelse if (x <= 2) wx = 0.3333333333333333;\nelse if (x > 2) wx = -2;\n"
              "else wx = 1.5;\n\n");
}

TEST(WoeXcontScoringCode, NamesMustBePlainIdentifiers) {
    for (const std::string name : {"age", "_x1", "Income2"}) EXPECT_NO_THROW(check_code_name(name)) << name;
    // Each of these names could break the generated text: a comment closer, a leading digit, a
    // space, the empty text, a statement separator or quotes. The message must quote the name as
    // given.
    for (const std::string name : {"a*/b", "1x", "my var", "", "x;y", "\"q\""}) {
        const std::string message = failure_of([&] { check_code_name(name); });
        EXPECT_NE(message.find("Variable name " + name + " cannot be written in scoring code"), std::string::npos)
            << message;
    }
    // Refused before anything is written.
    std::ostringstream out;
    // The first name is valid and the second is not. The empty output checked below shows that
    // names are checked before the header or any variable's code is written.
    EXPECT_NE(failure_of([&] {
                  write_woe_xcont_ybin_scoring_code("SAS", {"ok", "x*/"}, {table_of({1}, {1}), table_of({1}, {1})},
                                                    {0, 0}, out);
              }).find("x*/"),
              std::string::npos);
    EXPECT_TRUE(out.str().empty());
}

TEST(WoeXcontScoringCode, CompiledCodeGivesEachValueItsBin) {
    // The bounds span negative, zero and fractional values. The values 1/3 and 2e-7 check that the
    // printed constants come back as the same doubles.
    const std::vector<row_matrix> tables{table_of({-1.5, 0, 2.25, 10}, {-3, 1.0 / 3, 2e-7, 42})};
    std::ostringstream code;
    write_woe_xcont_ycont_scoring_code("C", {"v"}, tables, {-99}, code);
    // The generated statements run inside a loop over the samples, with one line printed per
    // sample. Tracing the expected list: -1e9 and -1.5 go to the first bin because the upper bound
    // is inclusive. -1.4999 and 0 go to the second, 0.5 and 2.25 to the third. 3, 10 and 11 go to
    // the last bin, whose branch tests v > 2.25. NaN fails every test and gets the missing value
    // -99.
    const std::string source = std::string("#include <math.h>\n#include <stdio.h>\n"
                   "int main(void) {\n"
                   "  const double samples[] = {-1e9, -1.5, -1.4999, 0, 0.5, 2.25, 3, 10, 11, NAN};\n"
                   "  for (int i = 0; i < 10; ++i) {\n    double v = samples[i], wv;\n" +
                       code.str() + "    printf(\"%.17g\\n\", wv);\n  }\n  return 0;\n}\n");
    const std::vector<double> scores = compiled_scores(source);
    const std::vector<double> expected{-3, -3, 1.0 / 3, 1.0 / 3, 2e-7, 2e-7, 42, 42, 42, -99};
    // Exact equality holds because %.17g prints enough digits for each double to read back
    // unchanged.
    EXPECT_EQ(scores, expected);
}
