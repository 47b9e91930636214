// Calls through the loaded test add-in: the Function Wizard test, each failure clause,
// widening to the calling range, text arguments and Excel's coercion, mixed argument kinds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <new>
#include <thread>

#include "host/addin.h"
#include "host/arguments.h"
#include "host/windows_host.h"
#include "tests/support/loaded_addin.h"
#include "tests/support/scratch_folder.h"

using namespace velquor::host;

namespace {

loaded_addin* const g_loaded = loaded_addin::add(VELQUOR_TEST_ADDIN);
AddIn& addin() { return g_loaded->addin(); }

CallResult call(const char* name, std::vector<std::string> words = {}, CallOptions options = {}) {
    std::vector<Argument> arguments;
    for (const std::string& w : words) arguments.push_back(parse_argument(w));
    return addin().call(name, arguments, options);
}

Cell text(const char* s) { return std::string(s); }

Table table(std::size_t rows, std::size_t columns, std::vector<Cell> cells) {
    Table t(rows, columns);
    t.cells = std::move(cells);
    return t;
}

// The 2 x 2 table the test functions return.
const std::vector<Cell> k_two_by_two = {1.0, text("b"), true, ErrorCode{xlerrDiv0}};

CallOptions caller(std::size_t rows, std::size_t columns) {
    CallOptions o;
    o.caller_rows = rows;
    o.caller_columns = columns;
    return o;
}

}  // namespace

TEST(FunctionWizard, OpenWizardGivesTrueWithoutCallingTheFunction) {
    CallOptions wizard;
    wizard.wizard = true;
    for (const char* name : {"version", "test_throw_int", "test_throw_blanks"})
        EXPECT_EQ(call(name, {}, wizard).table, Table(true)) << name;
    // Arguments are not even converted: a refused coercion would otherwise give a message.
    EXPECT_EQ(call("test_echo_text", {"#N/A"}, wizard).table, Table(true));
    EXPECT_EQ(open_window_count(), 0u);
}

TEST(FunctionWizard, WhichWindowsCount) {
    struct Case {
        const char* class_name;
        const char* title;
        bool wizard;
    } cases[] = {
        {"bosa_sdm_XL9", "Function Arguments", true},
        {"BOSA_SDM_xl12", "Insert Function", true},  // case ignored over the first 11 characters
        {"bosa_sdm_XL", "Function Arguments", true},
        {"bosa_sdm_XL9", "Replace", false},
        {"bosa_sdm_XL9", "Paste Special", false},
        {"bosa_sdm_XL9", "replace", true},  // the title test keeps case
        {"bosa_sdm_XL9", "", false},
        {"bosa_sdm_X", "Function Arguments", false},
        {"XLMAIN", "Function Arguments", false},
    };
    for (const Case& c : cases) {
        ScopedWindow window(c.class_name, c.title);
        Table result = call("test_throw_int").table;
        EXPECT_EQ(result == Table(true), c.wizard) << c.class_name << " / " << c.title;
    }
}

TEST(FunctionWizard, OnlyWindowsOfTheOpeningThreadCount) {
    std::promise<void> opened, done;
    std::thread other([&] {
        ScopedWindow window(k_wizard_class, k_wizard_title);
        opened.set_value();
        done.get_future().wait();
    });
    opened.get_future().wait();
    EXPECT_EQ(call("test_throw_int").table, Table(ErrorCode{xlerrValue}));
    done.set_value();
    other.join();
}

TEST(FailureClauses, EachThrownKindGivesItsValue) {
    struct Case {
        const char* name;
        Table expected;
    } cases[] = {
        {"test_throw_blanks", Table(text("Thrown As Characters  "))},
        {"test_throw_message", Table(text("thrown as a standard string"))},
        {"test_throw_exception", Table(text("a library failure"))},
        {"test_throw_bad_alloc", Table(text(std::bad_alloc().what()))},
        {"test_throw_int", Table(ErrorCode{xlerrValue})},
        {"test_throw_error", Table(Cell(std::string("caf\xC3\xA9 \xE2\x82\xAC a\0b", 13)))},
    };
    for (const Case& c : cases) {
        CallResult r = call(c.name);
        EXPECT_EQ(r.outcome, CallResult::Outcome::Value) << c.name;
        EXPECT_EQ(r.table, c.expected) << c.name;
    }
    // A message is one value whatever the calling range.
    EXPECT_EQ(call("test_throw_message", {}, caller(3, 3)).table, Table(text("thrown as a standard string")));
}

TEST(FailureClauses, ExcelAnsweringUncalculatedAbortOrOverflowGivesNoValue) {
    for (int code : {xlretUncalced, xlretAbort, xlretStackOvfl}) {
        Excel::instance().set_coercion_answer(code);
        CallResult r = call("test_echo_text", {"5"});
        Excel::instance().set_coercion_answer(std::nullopt);
        EXPECT_EQ(r.outcome, CallResult::Outcome::NoValue) << code;
        EXPECT_EQ(r.table, Table(ErrorCode{xlerrNum})) << code;  // as Excel shows it
    }
    // A refused coercion names the argument.
    EXPECT_EQ(call("test_echo_text", {"#N/A"}).table, Table(text("command failed, inputText Conversion to String")));
}

TEST(ResultConversion, WideningPadsToTheCallerOnlyWhenSet) {
    std::vector<Cell> padded = {1.0,        text("b"),  text(""), true,     ErrorCode{xlerrDiv0}, text(""),
                                text(""),   text(""),   text(""), text(""), text(""),             text("")};
    EXPECT_EQ(call("test_table_widening", {}, caller(4, 3)).table, table(4, 3, padded));
    // Not widened: the array stays 2 x 2, so Excel shows #N/A in the rest of the range.
    EXPECT_EQ(call("test_table_fixed", {}, caller(4, 3)).table, table(2, 2, k_two_by_two));
    // A smaller caller does not cut the array; Excel shows its top-left part.
    EXPECT_EQ(call("test_table_widening", {}, caller(1, 1)).table, table(2, 2, k_two_by_two));
    EXPECT_EQ(call("test_table_with_empty").table, table(1, 3, {text(""), 0.0, text("")}));
}

TEST(ResultConversion, TextsAreCutTo32767UnitsAndCrossThroughWindows1252) {
    const std::string cut_a(32767, 'a'), cut_b(32767, 'b');
    // 0x96 is the en dash, 0x80 the euro sign, 0xE9 e acute; a wide text keeps its units.
    EXPECT_EQ(call("test_long_texts").table,
              table(1, 4, {text(cut_a.c_str()), text(cut_b.c_str()), text("\xE2\x80\x93\xE2\x82\xAC\xC3\xA9"),
                           text("w\xE2\x80\x93")}));
    EXPECT_EQ(call("test_long_message").table, Table(text(std::string(32767, 'm').c_str())));
}

TEST(TextArguments, NonTextsArriveAsExcelsText) {
    const std::size_t blocks = Excel::instance().live_blocks();
    struct Case {
        const char* argument;
        const char* arrives;
    } cases[] = {
        {"0.1", "0.1"},   {"0.3333333333333333", "0.333333333333333"}, {"1e20", "1E+20"}, {"007", "7"},
        {"-2.50", "-2.5"}, {"TRUE", "TRUE"}, {"false", "FALSE"}, {"", ""}, {"{2,\"x\";3,4}", "2"},
        {"as is ", "as is "},
        {"\xC3\xA9\xE2\x80\x93\xE2\x82\xAC\xCE\xA9", "\xC3\xA9\xE2\x80\x93\xE2\x82\xAC?"},  // é–€Ω, Ω not in 1252
    };
    for (const Case& c : cases) EXPECT_EQ(call("test_echo_text", {c.argument}).table, Table(text(c.arrives))) << c.argument;
    // Every coerced text was given back with xlFree.
    EXPECT_EQ(Excel::instance().live_blocks(), blocks);
}

// Excel's documentation does not say that a missing or blank value coerces to a text, and this
// host refuses to: a text argument left out or blank is the empty text without asking Excel.
// (neural_net_from_file answered "command failed, testFileName Conversion to String" where the
// coercion failed, instead of building its model.)
TEST(TextArguments, LeftOutOrBlankIsTheEmptyTextWithoutCoercion) {
    XLOPER12 missing{}, wanted{}, answer{};
    missing.xltype = xltypeMissing;
    wanted.xltype = xltypeInt;
    wanted.val.w = xltypeStr;
    LPXLOPER12 coerce_missing[] = {&missing, &wanted};
    EXPECT_EQ(Excel::instance().callback(xlCoerce, 2, coerce_missing, &answer), xlretFailed);

    const Argument blank = Argument::array(Table(1, 1));  // a blank cell, as a sheet hands it
    const Argument left_out = Argument::missing();
    for (const Argument* a : {&left_out, &blank})
        EXPECT_EQ(addin().call("test_echo_text", {*a}, {}).table, Table(text("")));

    scratch_folder folder;
    const std::filesystem::path data = folder.path() / "train.csv";
    std::string rows = "x1,x2,y\n";
    for (int i = 0; i < 20; ++i)
        rows += std::to_string(i % 7) + "," + std::to_string((i * 3) % 5) + "," + std::to_string(i % 7 + (i * 3) % 5) + "\n";
    std::ofstream(data, std::ios::binary) << rows;
    const Argument two_blanks = Argument::array(Table(2, 1));
    for (const Argument* no_test_file : {&left_out, &blank, &two_blanks}) {
        const std::vector<Argument> arguments = {
            parse_argument(data.u8string()), parse_argument("{\"x1\",\"x2\"}"), parse_argument("y"),
            parse_argument("LS"), parse_argument("2"), left_out, left_out, left_out, *no_test_file};
        const Table model = addin().call("neural_net_from_file", arguments, {}).table;
        const auto* handle = std::get_if<std::string>(&model.cells.at(0));
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(handle->rfind("neuralNetModel->", 0), 0u) << *handle;
    }
}

// A text argument given a range reads its top-left cell itself: Excel documents no coercion of
// an array, and this host refuses it. Only a single number, boolean or error is coerced.
// (A range of several cells whose first was blank answered "command failed, NAME Conversion
// to String".)
TEST(TextArguments, ARangeGivesItsTopLeftCellWithoutCoercion) {
    XLOPER12 cells[2]{}, wanted{}, answer{};
    cells[0].xltype = xltypeNum;
    cells[0].val.num = 2;
    cells[1].xltype = xltypeNil;
    XLOPER12 array{};
    array.xltype = xltypeMulti;
    array.val.array.lparray = cells;
    array.val.array.rows = 2;
    array.val.array.columns = 1;
    wanted.xltype = xltypeInt;
    wanted.val.w = xltypeStr;
    LPXLOPER12 coerce_array[] = {&array, &wanted};
    EXPECT_EQ(Excel::instance().callback(xlCoerce, 2, coerce_array, &answer), xlretFailed);

    auto column = [](std::vector<Cell> cells) {
        const std::size_t rows = cells.size();
        return Argument::array(table(rows, 1, std::move(cells)));
    };
    struct Case {
        std::vector<Cell> range;
        Cell arrives;
    } cases[] = {
        {{Cell{}, text("x")}, text("")},          {{text("x"), Cell{}}, text("x")},
        {{Cell{}, Cell{}}, text("")},             {{2.5, text("x")}, text("2.5")},
        {{true, Cell{}}, text("TRUE")},
    };
    const std::size_t blocks = Excel::instance().live_blocks();
    for (const Case& c : cases) EXPECT_EQ(addin().call("test_echo_text", {column(c.range)}, {}).table, Table(c.arrives));
    EXPECT_EQ(Excel::instance().live_blocks(), blocks);

    scratch_folder folder;
    const std::string data = (folder.path() / "data.csv").u8string();
    std::ofstream(data, std::ios::binary) << "a,b\n1,2\n3,4\n";
    const Table info = addin().call("data_info", {column({data, Cell{}})}, {}).table;
    ASSERT_EQ(info.rows, 7u);
    EXPECT_EQ(info.at(0, 1), Cell(data));
    EXPECT_EQ(info.at(1, 1), Cell(2.0));
    EXPECT_EQ(addin().call("data_info", {column({Cell{}, data})}, {}).table, Table(text("Error: cannot open file ")));
}

TEST(ArgumentKinds, RangesAndNumbersArriveInOrder) {
    EXPECT_EQ(call("test_mixed_kinds", {"{1,\"a\";TRUE,#N/A}", "2.5", " 3 ", "TRUE"}).table,
              table(3, 3, {text("number"), text("wide text"), text(""), text("boolean"), text("error"), text(""),
                           2.5, 3.0, 1.0}));
    // Blank cells of a range, a left-out range and left-out numbers.
    std::vector<Argument> arguments = {Argument::array(parse_csv("1,,x\n"))};
    EXPECT_EQ(addin().call("test_mixed_kinds", arguments, {}).table,
              table(2, 3, {text("number"), text("empty"), text("wide text"), 0.0, 0.0, 0.0}));
    EXPECT_EQ(call("test_mixed_kinds", {"", "", "-1"}).table,
              table(2, 3, {text("empty"), text(""), text(""), 0.0, -1.0, 0.0}));
    EXPECT_EQ(call("test_mixed_kinds", {"#REF!"}).table, table(2, 3, {text("error"), text(""), text(""), 0.0, 0.0, 0.0}));
}

TEST(ArgumentKinds, WhatExcelRefusesBeforeCalling) {
    CallResult refused = call("test_mixed_kinds", {"1", "abc"});
    EXPECT_EQ(refused.outcome, CallResult::Outcome::Value);
    EXPECT_EQ(refused.table, Table(ErrorCode{xlerrValue}));
    EXPECT_EQ(call("test_mixed_kinds", {"1", "#N/A"}).table, Table(ErrorCode{xlerrValue}));
    EXPECT_EQ(call("version", {"1"}).outcome, CallResult::Outcome::TooManyArguments);
    EXPECT_EQ(call("no_such_function").outcome, CallResult::Outcome::UnknownFunction);
    EXPECT_EQ(call("TEST_ECHO_TEXT", {"x"}).table, Table(text("x")));  // names ignore case, as in Excel
}
