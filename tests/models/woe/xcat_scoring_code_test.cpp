// The categorical scoring-code writers: the colour example in SAS and in C, one bin, the
// continuous target's fallback, and level texts that must not end their literal.
#include <gtest/gtest.h>

#include <sstream>

#include "models/woe/woe_xcat_scoring_code.h"

using namespace velquor;

namespace {

// red and green in bin 1 (WOE -0.5), blue in bin 2 (WOE 0.25); mean of y in value 4.
row_matrix colour_table() {
    row_matrix t(3, std::vector<double>(12, 0.0));
    t[0][0] = 0, t[0][1] = 1, t[0][9] = -0.5, t[0][4] = 0.1;
    t[1][0] = 2, t[1][1] = 2, t[1][9] = 0.25, t[1][4] = 1.0 / 3;
    t[2][0] = 0, t[2][1] = 2, t[2][4] = 2.5;
    return t;
}

std::string ybin_code(const std::string& language, const std::vector<std::string>& levels, const row_matrix& t) {
    std::ostringstream out;
    write_woe_xcat_ybin_scoring_code(language, {"colour"}, {levels}, {t}, out);
    return out.str();
}

}  // namespace

TEST(WoeXcatScoringCode, ColourExampleInSasAndC) {
    const std::vector<std::string> levels = {"red", "green", "blue"};
    EXPECT_EQ(ybin_code("SAS", levels, colour_table()),
              "/* WOE transformation scoring code in SAS */\n\n"
              "/* colour */\n"
              "if (colour = 'red') then wcolour = -0.5;\n"
              "else if (colour = 'green') then wcolour = -0.5;\n"
              "else if (colour = 'blue') then wcolour = 0.25;\n"
              "else wcolour = 0;\n\n");
    EXPECT_EQ(ybin_code("C", levels, colour_table()),
              "/* WOE transformation scoring code in C */\n\n"
              "/* colour */\n"
              "if (colour == \"red\") wcolour = -0.5;\n"
              "else if (colour == \"green\") wcolour = -0.5;\n"
              "else if (colour == \"blue\") wcolour = 0.25;\n"
              "else wcolour = 0;\n\n");
    std::ostringstream out;
    write_woe_xcat_ycont_scoring_code("C", {"colour"}, {levels}, {colour_table()}, out);
    EXPECT_NE(out.str().find("else if (colour == \"blue\") wcolour = 0.3333333333333333;\n"), std::string::npos);
    EXPECT_NE(out.str().find("else wcolour = 2.5;\n"), std::string::npos);
}

TEST(WoeXcatScoringCode, OneBinIsOneAssignment) {
    row_matrix t(2, std::vector<double>(12, 0.0));
    t[0][1] = 1, t[0][9] = 0.1, t[1][1] = 1;
    EXPECT_EQ(ybin_code("SAS", {"a", "b"}, t),
              "/* WOE transformation scoring code in SAS */\n\n/* colour */\nwcolour = 0.1;\n\n");
}

TEST(WoeXcatScoringCode, LevelTextsEscapedInTheirLiterals) {
    row_matrix t(4, std::vector<double>(12, 0.0));
    for (std::size_t k = 0; k < 3; ++k) t[k][0] = t[k][1] = static_cast<double>(k);
    t[3][1] = 2;
    const std::vector<std::string> levels = {"O'Brien", "a\"b", "a\\b"};
    const std::string sas = ybin_code("SAS", levels, t);
    EXPECT_NE(sas.find("if (colour = 'O''Brien') then"), std::string::npos);
    EXPECT_NE(sas.find("else if (colour = 'a\"b') then"), std::string::npos);
    EXPECT_NE(sas.find("else if (colour = 'a\\b') then"), std::string::npos);
    const std::string c = ybin_code("C", levels, t);
    EXPECT_NE(c.find("if (colour == \"O'Brien\") "), std::string::npos);
    EXPECT_NE(c.find("else if (colour == \"a\\\"b\") "), std::string::npos);
    EXPECT_NE(c.find("else if (colour == \"a\\\\b\") "), std::string::npos);
    // A line feed or a tab never breaks the C literal; the octal escape ends after three digits.
    EXPECT_EQ(quoted_level("x\n1\t", '"'), "\"x\\0121\\011\"");
    // A predictor name that is no identifier is refused before anything is written.
    std::ostringstream out;
    EXPECT_ANY_THROW(write_woe_xcat_ybin_scoring_code("C", {"a b"}, {levels}, {t}, out));
    EXPECT_TRUE(out.str().empty());
}
