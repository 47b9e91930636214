/*
 * Checks the argument converters on single-cell and odd-shaped CellMatrix inputs: which cell kinds
 * each converter accepts and what it makes of them, that the required variants refuse an empty
 * cell, that any shape but one cell throws, and where int conversion stops. Each failure must be a
 * velquor::error carrying exactly the caller's message, which thrown() returns as text.
 */
#include "addin/arg_converters.h"
#include "addin/cell_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/error.h"

using namespace velquor;

namespace {

const std::string msg = "Input x must be right";

CellMatrix one(const CellValue& v) { return CellMatrix(v); }
// An argument left out: one cell holding an empty CellValue.
const CellMatrix left_out = one(CellValue());

// Runs a conversion and returns the text it threw ("" when it succeeded).
std::string thrown(const std::function<void()>& f) {
    // Only velquor::error is caught, so any other exception escapes and fails the test.
    try {
        f();
    } catch (const velquor::error& e) {
        return e.message();
    }
    return "";
}

// Empty means no cells at all (3 by 0 counts) or exactly one empty cell; an empty string, a zero
// and two empty cells are all arguments that were given.
TEST(IsEmptyArgument, OnlyNoCellsOrOneEmptyCell) {
    EXPECT_TRUE(is_empty_argument(left_out));
    EXPECT_TRUE(is_empty_argument(CellMatrix()));
    EXPECT_TRUE(is_empty_argument(CellMatrix(3, 0)));
    EXPECT_FALSE(is_empty_argument(one(CellValue(""))));
    EXPECT_FALSE(is_empty_argument(one(CellValue(0.0))));
    EXPECT_FALSE(is_empty_argument(CellMatrix(1, 2)));
}

// One row per cell kind; each column what a converter makes of it ("!" = throws the message).
TEST(ArgConverters, AcceptedKinds) {
    // Numbers truncate toward zero as int (-0.5 gives 0) and are true when nonzero. arg_to_string
    // takes only text, untrimmed, while arg_to_text also renders numbers and booleans. An error
    // cell gives "" as text. An empty cell keeps every default except arg_cell_text's, which it
    // sets to "".
    struct Case {
        CellValue cell;
        const char *as_int, *as_double, *as_bool, *as_string, *as_text, *cell_text;
    } cases[] = {
        {CellValue(7.9), "7", "7.9", "1", "!", "7.9", "7.9"},
        {CellValue(-0.5), "0", "-0.5", "1", "!", "-0.5", "-0.5"},
        {CellValue(0.0), "0", "0", "0", "!", "0", "0"},
        {CellValue("7"), "!", "!", "!", "7", "7", "7"},
        {CellValue(" TRUE "), "!", "!", "!", " TRUE ", " TRUE ", " TRUE "},
        {CellValue(""), "!", "!", "!", "", "", ""},
        {CellValue(true), "!", "!", "1", "!", "TRUE", "TRUE"},
        {CellValue(false), "!", "!", "0", "!", "FALSE", "FALSE"},
        {CellValue(CellError{42}), "!", "!", "!", "!", "", ""},
        {CellValue(), "default", "default", "default", "default", "default", ""},
    };
    for (const auto& c : cases) {
        CellMatrix r = one(c.cell);
        auto check = [&](const char* expected, const std::function<std::string()>& convert) {
            std::string result;
            std::string error = thrown([&] { result = convert(); });
            // A throw carrying msg reads as "!", and any other message is shown in full, so a
            // wrong message cannot pass.
            if (!error.empty()) result = error == msg ? "!" : "wrong message: " + error;
            EXPECT_EQ(result, expected) << cell_to_string(c.cell);
        };
        check(c.as_int, [&] {
            int v = -99;
            arg_to_int(r, v, msg);
            // -99 surviving means the converter left v alone, which the table calls default.
            return v == -99 ? std::string("default") : std::to_string(v);
        });
        check(c.as_double, [&] {
            double v = -99;
            arg_to_double(r, v, msg);
            return v == -99 ? std::string("default") : cell_to_string(CellValue(v));
        });
        check(c.as_bool, [&] {
            // A bool has no spare value, so the cell is converted into false and into true; if the
            // two still differ, neither was written.
            int v = -99;
            bool b = false, b2 = true;
            arg_to_bool(r, b, msg);
            arg_to_bool(r, b2, msg);
            if (b != b2) return std::string("default");
            v = b;
            return std::to_string(v);
        });
        check(c.as_string, [&] {
            std::string v = "default";
            arg_to_string(r, v, msg);
            return v;
        });
        check(c.as_text, [&] {
            std::string v = "default";
            arg_to_text(r, v, msg);
            return v;
        });
        check(c.cell_text, [&] {
            std::string v = "default";
            arg_cell_text(r, v, msg);
            return v;
        });
    }
}

// An empty cell throws and leaves the target as it was; -2.9 truncates to -2, and the string form
// refuses a number.
TEST(ArgConverters, RequiredVariantsRefuseEmptyCell) {
    int i = 3;
    double d = 3;
    std::string s = "keep";
    EXPECT_EQ(thrown([&] { arg_to_int_required(left_out, i, msg); }), msg);
    EXPECT_EQ(thrown([&] { arg_to_double_required(left_out, d, msg); }), msg);
    EXPECT_EQ(thrown([&] { arg_to_string_required(left_out, s, msg); }), msg);
    EXPECT_EQ(i, 3);
    EXPECT_EQ(s, "keep");
    arg_to_int_required(one(CellValue(-2.9)), i, msg);
    EXPECT_EQ(i, -2);
    arg_to_double_required(one(CellValue(0.25)), d, msg);
    EXPECT_EQ(d, 0.25);
    arg_to_string_required(one(CellValue("x ")), s, msg);
    EXPECT_EQ(s, "x ");
    EXPECT_EQ(thrown([&] { arg_to_string_required(one(CellValue(1.0)), s, msg); }), msg);
}

TEST(ArgConverters, ShapeOtherThanOneCellThrowsMessage) {
    CellMatrix two(1, 2);
    // Shape decides, not the count of filled cells: one number beside an empty cell is still
    // refused.
    two(0, 0) = 1.0;  // the other cell stays empty
    for (const CellMatrix& r : {two, CellMatrix(2, 1), CellMatrix(), CellMatrix(0, 1)}) {
        int i;
        double d;
        bool b;
        std::string s;
        EXPECT_EQ(thrown([&] { arg_to_int(r, i, msg); }), msg);
        EXPECT_EQ(thrown([&] { arg_to_double(r, d, msg); }), msg);
        EXPECT_EQ(thrown([&] { arg_to_bool(r, b, msg); }), msg);
        EXPECT_EQ(thrown([&] { arg_to_string(r, s, msg); }), msg);
        EXPECT_EQ(thrown([&] { arg_to_text(r, s, msg); }), msg);
        EXPECT_EQ(thrown([&] { arg_cell_text(r, s, msg); }), msg);
    }
}

TEST(ArgConverters, IntOutsideRangeOrNaNThrowsMessage) {
    // NaN, and any value whose truncation falls outside int, throws and leaves i at 5.
    for (double bad : {std::nan(""), 2147483648.0, -2147483649.0, 1e300, HUGE_VAL, -HUGE_VAL}) {
        int i = 5;
        EXPECT_EQ(thrown([&] { arg_to_int(one(CellValue(bad)), i, msg); }), msg) << bad;
        EXPECT_EQ(thrown([&] { arg_to_int_required(one(CellValue(bad)), i, msg); }), msg) << bad;
        EXPECT_EQ(i, 5);
    }
    struct Case {
        double value;
        int expected;
    } cases[] = {{2147483647.9, 2147483647}, {-2147483648.9, -2147483647 - 1}, {-0.99, 0}, {1e9, 1000000000}};
    for (const auto& c : cases) EXPECT_EQ(checked_int(c.value, msg), c.expected);
}

// A NaN number converts to true, like the nonzero numbers in the table above.
TEST(ArgConverters, NaNBoolIsTrue) {
    bool b = false;
    arg_to_bool(one(CellValue(std::nan(""))), b, msg);
    EXPECT_TRUE(b);
}

}  // namespace
