/*
 * Checks the cell and text helpers: reading any cell kind as a double or as narrow text, parsing
 * decimal number text from whole strings or from a [begin, end) range, printing numbers,
 * ASCII-only upper-casing, trimming by mode, and the near-zero test. Each test is a table of cases
 * compared one by one.
 */
#include "addin/cell_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/error.h"

using namespace velquor;

namespace {

// Text is read by its leading decimal number after blanks, so "  3.5kg" gives 3.5 and wide "
// -12e1x" gives -120; text with no number, FALSE, errors and empty cells all give 0, and TRUE
// gives 1.
TEST(CellToDouble, ReadsEachKind) {
    struct Case {
        CellValue cell;
        double expected;
    } cases[] = {
        {CellValue(2.5), 2.5},
        {CellValue("  3.5kg"), 3.5},
        {CellValue("abc"), 0.0},
        {CellValue(""), 0.0},
        {CellValue(std::u16string(u" -12e1x")), -120.0},
        {CellValue(true), 1.0},
        {CellValue(false), 0.0},
        {CellValue(CellError{42}), 0.0},
        {CellValue(), 0.0},
    };
    for (const auto& c : cases) EXPECT_EQ(cell_to_double(c.cell), c.expected);
}

// Only decimal forms are accepted. An exponent with no digits is dropped ("2.5e+x" gives 2.5),
// "0x1A" reads only its leading "0", a comma ends the number ("1,5" gives 1), and inf and nan
// texts give 0. Underflow gives 0 and overflow gives plus or minus HUGE_VAL.
TEST(Atof, DecimalFormsOnly) {
    struct Case {
        const char* text;
        double expected;
    } cases[] = {
        {"12", 12},       {" \t\n\r\v\f7", 7}, {"+4.5", 4.5},    {"-.5", -0.5},  {"12.", 12},
        {"1e3", 1000},    {"1E-2", 0.01},     {"1e", 1},        {"1e+", 1},     {"2.5e+x", 2.5},
        {".", 0},         {"-", 0},           {"inf", 0},       {"-infinity", 0}, {"nan", 0},
        {"0x1A", 0},      {"0x", 0},          {"1,5", 1},       {"1e-400", 0},  {"12 ", 12},
    };
    for (const auto& c : cases) EXPECT_EQ(vq_atof(c.text), c.expected) << c.text;
    EXPECT_EQ(vq_atof("1e400"), HUGE_VAL);
    EXPECT_EQ(vq_atof("-1e400"), -HUGE_VAL);
    // The sign of a negative zero is kept.
    EXPECT_TRUE(std::signbit(vq_atof("-0")));
    // Correct rounding, not a digit-by-digit sum.
    EXPECT_EQ(vq_atof("0.1"), 0.1);
    // The smallest normal double must come back exactly.
    EXPECT_EQ(vq_atof("2.2250738585072014e-308"), std::numeric_limits<double>::min());
}

// Stricter than vq_atof: leading whitespace is allowed but trailing text, including a blank, is
// not, and an exponent needs digits. "1e400", which overflows, is rejected, while "1e-400", which
// underflows, is accepted.
TEST(IsNumberString, WholeTextMustBeOneDecimalNumber) {
    struct Case {
        const char* text;
        bool expected;
    } cases[] = {
        {"12", true},      {" 12", true},   {"-1.5E3", true}, {".5", true},    {"12.", true},
        {"+3", true},      {"\n\t1", true}, {"1e-400", true}, {"0", true},
        {"", false},       {"   ", false},  {"12 ", false},   {"12abc", false}, {"1,5", false},
        {"TRUE", false},   {"inf", false},  {"nan", false},   {"0x10", false},  {"1e", false},
        {"1e+", false},    {".", false},    {"-", false},     {"e5", false},    {"1e400", false},
        {"-1e400", false}, {"1.2.3", false},
    };
    for (const auto& c : cases) EXPECT_EQ(is_number_string(c.text), c.expected) << '"' << c.text << '"';
    // An embedded NUL after the digits makes the text fail, so the whole std::string length
    // counts, not just the part before the NUL.
    EXPECT_FALSE(is_number_string(std::string("1\0", 2)));
    // Fields inside a longer line: only [begin, end) counts.
    const char line[] = "12,3e2x,-4";
    EXPECT_TRUE(is_number_string(line, line + 2));
    EXPECT_FALSE(is_number_string(line + 3, line + 7));
    // The range form stops at end: "3e" is read as 3 because its exponent has no digits, and
    // "3e2x" as 300 because reading stops at the 'x'.
    EXPECT_EQ(vq_atof(line + 3, line + 5), 3.0);
    EXPECT_EQ(vq_atof(line + 3, line + 7), 300.0);
}

// The cases match printf's %.16g: 16 significant digits, so 0.30000000000000004 prints as "0.3";
// 1e15 prints in full while 1e16 switches to exponent form; exponents have at least two digits
// ("1e-05").
TEST(NumberTexts, PrintfSixteenDigits) {
    struct Case {
        double value;
        const char* expected;
    } cases[] = {
        {0.1, "0.1"},        {100, "100"},       {1.0 / 3, "0.3333333333333333"}, {1e-5, "1e-05"},
        {0.0001, "0.0001"},  {1e15, "1000000000000000"}, {1e16, "1e+16"},     {-2.5, "-2.5"},
        {1e300, "1e+300"},   {0.30000000000000004, "0.3"},
    };
    for (const auto& c : cases) EXPECT_EQ(double_to_string(c.value), c.expected);
    EXPECT_EQ(int_to_string(-7), "-7");
    EXPECT_EQ(int_to_string(1000000), "1000000");
    // The most negative int prints with its full magnitude.
    EXPECT_EQ(int_to_string(std::numeric_limits<int>::min()), "-2147483648");
}

// Booleans become "TRUE" or "FALSE", text comes back untrimmed, and error and empty cells become
// "".
TEST(CellToString, EachKind) {
    EXPECT_EQ(cell_to_string(CellValue(0.1)), "0.1");
    EXPECT_EQ(cell_to_string(CellValue(false)), "FALSE");
    EXPECT_EQ(cell_to_string(CellValue(true)), "TRUE");
    EXPECT_EQ(cell_to_string(CellValue(" a ")), " a ");
    EXPECT_EQ(cell_to_string(CellValue(CellError{15})), "");
    EXPECT_EQ(cell_to_string(CellValue()), "");
    // Wide text through Windows-1252: the euro sign is 0x80, a character the code page lacks
    // (E macron, Cyrillic Ve) one '?'.
    std::string narrowed = cell_to_string(CellValue(std::u16string(u"a\u00e9\u20ac\u0112\u0412")));
    EXPECT_EQ(narrowed, std::string("a\xe9\x80??"));
    EXPECT_EQ(cell_to_double(CellValue(std::u16string(u"\u0661"))), 0.0);  // Arabic-Indic one is no digit
}

// Only 'a' to 'z' are upper-cased, and bytes above 127 stay as they are. Any cell that is not text
// throws velquor::error with the message checked below.
TEST(CellToUpperString, FoldsOnlyAsciiLetters) {
    EXPECT_EQ(cell_to_upper_string(CellValue("rbf")), "RBF");
    EXPECT_EQ(cell_to_upper_string(CellValue("\xdf\xe9z{")), "\xdf\xe9Z{");
    EXPECT_EQ(cell_to_upper_string(CellValue(std::u16string(u"ab"))), "AB");
    for (CellValue bad : {CellValue(5.0), CellValue(true), CellValue(), CellValue(CellError{42})}) {
        try {
            cell_to_upper_string(bad);
            ADD_FAILURE();
        } catch (const velquor::error& e) {
            EXPECT_EQ(e.message(), "non string cell asked to be a string");
        }
    }
    // Every one of the 256 byte values is checked against the ASCII-only rule.
    for (int b = 0; b < 256; ++b) {
        char c = static_cast<char>(b);
        EXPECT_EQ(ascii_toupper(c), (b >= 'a' && b <= 'z') ? static_cast<char>(b - 32) : c) << b;
    }
}

// Mode 0 trims both ends, a negative mode only the left and a positive one only the right (7 acts
// like 1). Blank, tab and newline are trimmed, but '\r' and byte 0xA0 are kept; text made only of
// trimmable characters becomes "" in every mode.
TEST(TrimString, Modes) {
    struct Case {
        std::string text;
        int mode;
        std::string expected;
    } cases[] = {
        {" a b \t", 0, "a b"},   {" a b \t", -1, "a b \t"}, {" a b \t", 1, " a b"},
        {" a b \t", 7, " a b"},  {"\ra\r", 0, "\ra\r"},     {"  \n", 0, ""},
        {"  \n", -1, ""},        {"  \n", 1, ""},           {"", 0, ""},
        {"\xa0x\xa0", 0, "\xa0x\xa0"}, {"\n\tx", -1, "x"},
    };
    // Each case is taken by copy, because trim_string changes its argument in place.
    for (auto c : cases) {
        trim_string(c.text, c.mode);
        EXPECT_EQ(c.text, c.expected) << c.mode;
    }
}

// The bounds of plus and minus 2.220446049250313e-16 (the double epsilon) count as zero, 3e-16
// does not, and NaN is never zero.
TEST(IsZero, ToleranceBoundsIncluded) {
    EXPECT_TRUE(is_zero(1e-16));
    EXPECT_TRUE(is_zero(-2.220446049250313e-16));
    EXPECT_TRUE(is_zero(2.220446049250313e-16));
    EXPECT_TRUE(is_zero(-0.0));
    EXPECT_FALSE(is_zero(3e-16));
    EXPECT_FALSE(is_zero(std::nan("")));
}

}  // namespace
