// The host's own parts without an add-in: argument forms, CSV in and out, Excel's text of a
// number, the callback's coercion and memory, and the call command's words.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>

#include "host/addin.h"
#include "host/arguments.h"
#include "host/cli.h"
#include "host/csv_output.h"
#include "host/excel.h"

using namespace velquor::host;

namespace {
// Builds a cell that holds text, so case tables can list text beside numbers, booleans and errors.
Cell text(const char* s) { return std::string(s); }
// Builds an error cell from its code; the cases below pair each error literal with the code it
// must parse to.
Cell err(int code) { return ErrorCode{code}; }

// Cells are listed row by row: the cell at row r, column c is cells[r * columns + c].
Table table(std::size_t rows, std::size_t columns, std::vector<Cell> cells) {
    Table t(rows, columns);
    t.cells = std::move(cells);
    return t;
}
}  // namespace

TEST(HostArguments, ScalarFormsAreTypedLikeExcel) {
    // Each input is one command-line word. Only complete decimal forms become numbers: "1e" has no
    // exponent digits, "1e400" overflows a double, and "inf", "nan", "0x10" and " 1" fall outside
    // the grammar, so all of them stay text. Error literals match without regard to case. An
    // unknown "#" word and a quoted word are kept verbatim as text.
    struct Case {
        const char* in;
        Cell expected;
    } cases[] = {
        {"1.5", 1.5},           {"-2e3", -2000.0},      {"+.5", 0.5},           {"7.", 7.0},
        {"1E-2", 0.01},         {"1e", text("1e")},     {"inf", text("inf")},   {"nan", text("nan")},
        {"0x10", text("0x10")}, {" 1", text(" 1")},     {"1e400", text("1e400")}, {"-", text("-")},
        {"true", true},         {"FALSE", false},       {"#N/A", err(42)},      {"#div/0!", err(7)},
        {"#NUM!", err(36)},     {"#NULL!", err(0)},     {"#NAME?", err(29)},    {"#REF!", err(23)},
        {"#VALUE!", err(15)},   {"#GETTING_DATA", text("#GETTING_DATA")},       {"abc", text("abc")},
        {"\"q\"", text("\"q\"")},
    };
    for (const Case& c : cases) {
        Argument a = parse_argument(c.in);
        EXPECT_EQ(a.kind, Argument::Kind::Value) << c.in;
        // A scalar word must give the one-cell table built from the expected cell.
        EXPECT_EQ(a.table, Table(c.expected)) << c.in;
    }
    // An empty word is a missing argument, not an empty text.
    EXPECT_EQ(parse_argument("").kind, Argument::Kind::Missing);
}

TEST(HostArguments, ArrayConstants) {
    // Commas separate columns and semicolons separate rows, so "{1,2;3,"a"}" fills a 2x2 table row
    // by row.
    Argument a = parse_argument("{1,2;3,\"a\"}");
    EXPECT_EQ(a.kind, Argument::Kind::Array);
    EXPECT_EQ(a.table, table(2, 2, {1.0, 2.0, 3.0, text("a")}));
    // Inside braces, a doubled quote is one quote. Spaces around TRUE are dropped. A quoted "" is
    // empty text rather than an empty cell, and commas or semicolons inside quotes stay part of
    // the text.
    EXPECT_EQ(parse_array_constant("{\"x\"\"y\", TRUE ,#N/A;-1,\"\",\"a,b;c\"}"),
              table(2, 3, {text("x\"y"), true, err(42), -1.0, text(""), text("a,b;c")}));
    EXPECT_EQ(parse_array_constant("{5}"), table(1, 1, {5.0}));
    // The refused forms are: ragged rows, an empty element, a bare word, missing or unbalanced
    // closers, empty braces, text after a closing quote and a trailing semicolon.
    for (const char* bad : {"{1,2;3}", "{1,,2}", "{abc}", "{1", "{\"a}", "{}", "{\"a\"b}", "{1;}"})
        EXPECT_THROW(parse_array_constant(bad), UsageError) << bad;
}

TEST(HostArguments, CsvRangesFollowRfc4180) {
    // The empty field between two commas becomes an empty cell, while a quoted "2" stays text.
    EXPECT_EQ(parse_csv("1,abc,\"2\",,TRUE\n"), table(1, 5, {1.0, text("abc"), text("2"), {}, true}));
    // Quoted fields keep commas, line breaks and doubled quotes; CRLF ends records; short rows pad.
    EXPECT_EQ(parse_csv("\"a,b\",\"line\nbreak\"\r\n\"say \"\"hi\"\"\"\r\n#N/A,\"\",x,"),
              table(3, 4, {text("a,b"), text("line\nbreak"), {}, {}, text("say \"hi\""), {}, {}, {},
                           err(42), text(""), text("x"), {}}));
    // A leading UTF-8 byte order mark is skipped. The blank line still counts as a row, holding
    // one empty cell.
    EXPECT_EQ(parse_csv("\xEF\xBB\xBF" "1\n\n2"), table(3, 1, {1.0, {}, 2.0}));
    // Empty input still gives one row of one empty cell.
    EXPECT_EQ(parse_csv(""), Table(1, 1));
    // Rows are read at their own lengths; only the table pads them.
    EXPECT_EQ(parse_csv_rows("1\n,,\n\"a\",\n"), (CsvRows{{1.0}, {{}, {}, {}}, {text("a"), {}}}));
    // The three failures are an unclosed quote, text after a closing quote, and a quote inside an
    // unquoted field.
    EXPECT_THROW(parse_csv("\"open"), UsageError);
    EXPECT_THROW(parse_csv("\"a\"b,1"), UsageError);
    EXPECT_THROW(parse_csv("a\"b"), UsageError);
}

TEST(HostArguments, AtFileReadsARange) {
    std::string path = testing::TempDir() + "velquor_range.csv";
    std::ofstream(path, std::ios::binary) << "x,y\n1,2\n";
    // A word starting with "@" names a CSV file whose contents become an array argument.
    Argument a = parse_argument("@" + path);
    EXPECT_EQ(a.kind, Argument::Kind::Array);
    ASSERT_TRUE(a.file);
    EXPECT_EQ(a.file->table(), table(2, 2, {text("x"), text("y"), 1.0, 2.0}));
    std::remove(path.c_str());
    // Once the file is gone, the same word fails while it is being parsed, so the file is read at
    // parse time.
    EXPECT_THROW(parse_argument("@" + path), UsageError);
}

TEST(HostCsvOutput, TextsQuotedNumbersShortest) {
    // Text is always quoted, even when it looks like a number ("1"), which keeps "" apart from an
    // empty cell (nothing between commas). Numbers take their shortest round-trip form: 1.0/3
    // prints 16 digits and 1e20 prints "1e+20".
    Table t = table(2, 5, {text("1"), text(""), {}, text("a\"b,c"), true, 0.1, 1.0 / 3, 1e20, err(7), false});
    EXPECT_EQ(to_csv(t), "\"1\",\"\",,\"a\"\"b,c\",TRUE\n0.1,0.3333333333333333,1e+20,#DIV/0!,FALSE\n");
    // Non-finite numbers have no CSV number form and are written as the #NUM! error.
    EXPECT_EQ(format_number(std::nan("")), "#NUM!");
    EXPECT_EQ(format_number(-std::numeric_limits<double>::infinity()), "#NUM!");
    EXPECT_EQ(format_number(100), "100");
    EXPECT_EQ(format_number(1e-7), "1e-07");
    // Each value, including the smallest subnormal, must parse back to the identical double.
    for (double x : {0.1, 1.0 / 3, 2.0 / 3, 1e300, 5e-324, 123456.789, -0.000123, 9007199254740993.0})
        EXPECT_EQ(parse_number(format_number(x)), x) << format_number(x);
}

TEST(HostCsvOutput, ExcelGeneralTextOfNumbers) {
    // Excel's General format keeps 15 significant digits: 1/3 becomes 0.333333333333333 and
    // 123456789012345678 rounds to 1.23456789012346E+17. A 15-digit integer stays plain, but 1e15
    // switches to an exponent with at least two digits. Negative zero prints as "0".
    struct Case {
        double x;
        const char* text;
    } cases[] = {{0.1, "0.1"},          {1.0 / 3, "0.333333333333333"},
                 {1e20, "1E+20"},       {123456789012345678.0, "1.23456789012346E+17"},
                 {-0.0, "0"},           {1234.5, "1234.5"},
                 {1e-5, "1E-05"},       {123456789012345.0, "123456789012345"},
                 {-2.5, "-2.5"},        {1e15, "1E+15"}};
    for (const Case& c : cases) EXPECT_EQ(general_number_text(c.x), c.text);
}

TEST(HostCommandLine, CallWordsAndOptions) {
    // "--caller" takes the next word ("4x3") as its value. The empty word is a missing argument.
    // Words after "--" are arguments even when they look like options, so "--caller" becomes text.
    CallCommand c = parse_call_command({"f", "1", "--caller", "4x3", "", "--wizard", "--", "--caller"});
    EXPECT_EQ(c.function, "f");
    ASSERT_EQ(c.arguments.size(), 3u);
    EXPECT_EQ(c.arguments[0].table, Table(1.0));
    EXPECT_EQ(c.arguments[1].kind, Argument::Kind::Missing);
    EXPECT_EQ(c.arguments[2].table, Table(text("--caller")));
    EXPECT_EQ(c.options.caller_rows, 4u);
    EXPECT_EQ(c.options.caller_columns, 3u);
    EXPECT_TRUE(c.options.wizard);
    // The joined "--caller=" form and an uppercase X are accepted, and options may come before the
    // function name.
    EXPECT_EQ(parse_call_command({"--caller=2X5", "g"}).options.caller_columns, 5u);
    // Refused word lists: nothing at all, no function name, an unknown option, "--caller" with no
    // value, and an argument that does not parse.
    for (auto words : std::vector<std::vector<std::string>>{
             {}, {"--wizard"}, {"f", "--bogus"}, {"f", "--caller"}, {"f", "{1,"}})
        EXPECT_THROW(parse_call_command(words), UsageError);
    std::size_t r, c2;
    // Refused sizes include a zero, a missing side, more than 1048576 rows or 16384 columns, a
    // third side, a sign and overflow. Products above 2^24 are refused too: 1025x16384 is 16793600
    // cells and 1048576x17 is 17825792.
    for (const char* bad : {"0x1", "4", "x3", "4x", "1048577x1", "1x16385", "4x3x", "-1x2", "99999999999x1",
                            "1025x16384", "1048576x17", "1048576x16384"})
        EXPECT_THROW(parse_caller(bad, r, c2), UsageError) << bad;
    // 2^24 cells, a book's largest array range, at full height and at full width.
    parse_caller("1048576x16", r, c2);
    // 1048576x16 is exactly 16777216 cells, so the cell limit is inclusive.
    EXPECT_EQ(r, 1048576u);
    parse_caller("1024x16384", r, c2);
    EXPECT_EQ(c2, 16384u);
}

TEST(HostCommandLine, NumberArgumentsGetExcelsTreatment) {
    // Booleans count as 1 and 0, surrounding spaces are dropped, a missing argument and an empty
    // single cell count as 0, and a one-cell array is unwrapped to its cell.
    EXPECT_EQ(number_argument(parse_argument("2.5")), 2.5);
    EXPECT_EQ(number_argument(parse_argument("TRUE")), 1.0);
    EXPECT_EQ(number_argument(parse_argument("false")), 0.0);
    EXPECT_EQ(number_argument(parse_argument(" 12 ")), 12.0);
    EXPECT_EQ(number_argument(parse_argument("")), 0.0);
    EXPECT_EQ(number_argument(parse_argument("{7}")), 7.0);
    EXPECT_EQ(number_argument(Argument::array(Table(1, 1))), 0.0);
    // Text, errors, arrays of more than one cell and inner spaces give no number (an empty
    // result).
    for (const char* refused : {"abc", "#N/A", "{1,2}", "1 2"})
        EXPECT_FALSE(number_argument(parse_argument(refused))) << refused;
}

TEST(HostCommandLine, HelpTableIsWhatRegistrationReceived) {
    // The help table's first row holds the name, the function help and an empty third cell. Then
    // each comma-separated argument name gets a row with its help, kept unchanged, and its type
    // letter. The letters skip the first letter of type_text: "QQB" gives Q for inputData and B
    // for z.
    Registration r;
    r.excel_name = "f";
    r.function_help = " Does f. ";
    r.type_text = "QQB";
    r.argument_text = "inputData, z";
    r.argument_help = {" The data. ", " A number. . "};
    EXPECT_EQ(to_csv(help_table(r)), "\"f\",\" Does f. \",\n\"inputData\",\" The data. \",\"Q\"\n"
                                     "\"z\",\" A number. . \",\"B\"\n");
    // Each registration gives one line: name, type text and argument text, separated by tabs.
    EXPECT_EQ(functions_text({r, r}), "f\tQQB\tinputData, z\nf\tQQB\tinputData, z\n");
}

namespace {
XLOPER12 number(double x) {
    // Zero-initialised so that the union bytes the test does not set are defined.
    XLOPER12 o{};
    o.xltype = xltypeNum;
    o.val.num = x;
    return o;
}
// Builds the requested-type operand for xlCoerce: an integer XLOPER holding the wanted type bits.
XLOPER12 want(DWORD type) {
    XLOPER12 o{};
    o.xltype = xltypeInt;
    o.val.w = static_cast<int>(type);
    return o;
}
}  // namespace

TEST(HostExcel, CoercionToTextHandsOutMemoryTheAddInFrees) {
    Excel& excel = Excel::instance();
    // Blocks are counted relative to this starting value, because the Excel object is a
    // process-wide instance shared with other tests.
    const std::size_t before = excel.live_blocks();
    XLOPER12 cells[2] = {number(1.0 / 3), number(5)};
    XLOPER12 array{};
    array.xltype = xltypeMulti;
    array.val.array.lparray = cells;
    array.val.array.rows = 1;
    array.val.array.columns = 2;
    XLOPER12 type = want(xltypeStr), answer{};
    // Excel documents no coercion of an array to one value: this host refuses it.
    LPXLOPER12 args[] = {&array, &type};
    // A refused coercion must leave no block allocated.
    EXPECT_EQ(MdCallBack12(xlCoerce, 2, args, &answer), xlretFailed);
    EXPECT_EQ(excel.live_blocks(), before);
    args[0] = &cells[0];
    ASSERT_EQ(MdCallBack12(xlCoerce, 2, args, &answer), xlretSuccess);
    // The flag marks the string as host memory that the add-in has to return through xlFree.
    EXPECT_TRUE(answer.xltype & xlbitXLFree);
    ASSERT_EQ(answer.xltype & ~xlbitXLFree, xltypeStr);
    // The string is length-prefixed: element 0 holds the count, and the characters follow.
    EXPECT_EQ(std::u16string(answer.val.str + 1, answer.val.str + 1 + answer.val.str[0]), u"0.333333333333333");
    EXPECT_EQ(excel.live_blocks(), before + 1);
    LPXLOPER12 to_free[] = {&answer};
    // Freeing the answer brings the live block count back to where it started.
    EXPECT_EQ(MdCallBack12(xlFree, 1, to_free, nullptr), xlretSuccess);
    EXPECT_EQ(excel.live_blocks(), before);

    XLOPER12 error{};
    error.xltype = xltypeErr;
    error.val.err = xlerrNA;
    args[0] = &error;
    EXPECT_EQ(MdCallBack12(xlCoerce, 2, args, &answer), xlretFailed);
    // Forces the return code of the following coercions. It is cleared with nullopt afterwards, so
    // later tests see normal coercion.
    excel.set_coercion_answer(xlretUncalced);
    args[0] = &cells[1];
    EXPECT_EQ(MdCallBack12(xlCoerce, 2, args, &answer), xlretUncalced);
    excel.set_coercion_answer(std::nullopt);
    EXPECT_EQ(excel.live_blocks(), before);
}

TEST(HostExcel, CallerIsTheCallingRange) {
    // The caller size sets the reference that xlfCaller answers with. It is restored to 1x1 at the
    // end because the instance is shared.
    Excel::instance().set_caller(4, 3);
    XLOPER12 caller{};
    ASSERT_EQ(MdCallBack12(xlfCaller, 0, nullptr, &caller), xlretSuccess);
    ASSERT_EQ(caller.xltype, xltypeSRef);
    EXPECT_EQ(caller.val.sref.ref.rwLast - caller.val.sref.ref.rwFirst + 1, 4);
    EXPECT_EQ(caller.val.sref.ref.colLast - caller.val.sref.ref.colFirst + 1, 3);
    // An unknown function number gets xlretInvXlfn.
    EXPECT_EQ(MdCallBack12(12345, 0, nullptr, &caller), xlretInvXlfn);
    Excel::instance().set_caller(1, 1);
}
