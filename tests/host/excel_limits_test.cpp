// What real Excel refuses or changes, played as strictly by the host: texts of cells through the
// one code page, results within the sheet's grid, registration texts of at most 255 characters
// naming the file loaded, no command or registration from inside a worksheet function, and no
// xlFree of memory Excel did not hand out.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/text_codec.h"
#include "host/addin.h"
#include "host/arguments.h"
#include "tests/support/scratch_folder.h"

using namespace velquor::host;

namespace {

class ExcelLimits : public testing::Test {
protected:
    static void SetUpTestSuite() {
        addin = new AddIn(VELQUOR_TEST_ADDIN);
        ASSERT_TRUE(addin->open());
    }
    static void TearDownTestSuite() {
        delete addin;
        addin = nullptr;
    }
    static Table call(const char* name, const std::vector<std::string>& words) {
        std::vector<Argument> arguments;
        for (const std::string& w : words) arguments.push_back(parse_argument(w));
        return addin->call(name, arguments, {}).table;
    }
    static AddIn* addin;
};
AddIn* ExcelLimits::addin = nullptr;

Cell text(const char* s) { return std::string(s); }

Table table(std::size_t rows, std::size_t columns, std::vector<Cell> cells) {
    Table t(rows, columns);
    t.cells = std::move(cells);
    return t;
}
Table column(std::vector<Cell> cells) {
    const std::size_t rows = cells.size();
    return table(rows, 1, std::move(cells));
}

}  // namespace

// Characters of Windows-1252 above 0x7F (the euro sign, curly quotes, dashes) survive the way in
// and out; characters it lacks become "?" alike, whether a function reads the cell or not.
TEST_F(ExcelLimits, CellTextsRoundTripThroughTheCodePage) {
    // Set: texts in byte order of the code page ("?" 0x3F, "a" 0x61, "x", "€" 0x80, "“" 0x93).
    EXPECT_EQ(call("set", {"{\"€\",\"Ē\",\"В\",\"x\";\"“q”\",\"a–b\",\"€\",\"x\"}"}),
              column({text("Set Elements:"), text("?"), text("a–b"), text("x"), text("€"), text("“q”"), text("")}));
    EXPECT_EQ(call("split_str", {"Ē—x,“y”", ","}), table(1, 2, {text("?—x"), text("“y”")}));

    // Subset copies cells whole, so even a character the code page lacks stays.
    EXPECT_EQ(call("subset", {"{\"€ sales\",\"Ē\";1,2}", "{1,1}"}), table(2, 2, {text("€ sales"), text("Ē"), 1.0, 2.0}));

    // A look-up by header name, in a range and in a file the add-in wrote.
    EXPECT_EQ(call("data_lookup", {"{\"‘k’\";\"a–b\"}", "{\"‘k’\",\"v\";\"x\",1;\"a–b\",2}"}),
              table(2, 2, {text("‘k’"), text("v"), text("a–b"), 2.0}));
    scratch_folder folder;
    const std::string file = (folder / "sales.csv").string();
    ASSERT_EQ(call("data_save", {"{\"€ sales\",\"n–m\";1,2;3,4}", file}), Table(text(("Data is saved to " + file).c_str())));
    EXPECT_EQ(call("data_load", {file, "{\"€ sales\"}"}), column({text("€ sales"), 1.0, 3.0}));
    std::ifstream saved(file, std::ios::binary);
    std::stringstream bytes;
    bytes << saved.rdbuf();
    EXPECT_EQ(bytes.str(), "\x80 sales,n\x96m\n1,2\n3,4");  // the file holds the code page's bytes
}

// Excel's sheet has 1048576 rows and 16384 columns: a result beyond them says so in its cell,
// a result of exactly that size is handed over.
TEST_F(ExcelLimits, ResultsBeyondTheGridAreRefusedInTheirCell) {
    EXPECT_EQ(call("matrix_random", {"1048577", "1"}),
              Table(text("The result has 1048578 rows and 1 column, more than Excel's sheet holds (1048576 rows, "
                         "16384 columns)")));
    EXPECT_EQ(call("matrix_random", {"2", "16385"}),
              Table(text("The result has 3 rows and 16385 columns, more than Excel's sheet holds (1048576 rows, "
                         "16384 columns)")));
    const Table tallest = call("matrix_random", {"1048575", "1", "", "", "", "", "7"});
    EXPECT_EQ(tallest.rows, 1048576u);
    EXPECT_EQ(tallest.at(0, 0), text("x1"));
    const Table widest = call("matrix_random", {"1", "16384", "", "", "", "", "7"});
    EXPECT_EQ(widest.columns, 16384u);
    EXPECT_EQ(widest.at(0, 16383), text("x16384"));

    // An array past the grid that reaches the host anyway is refused, never read.
    const std::size_t refused_before = Excel::instance().refusals().size();
    EXPECT_EQ(call("test_beyond_grid", {}), Table(ErrorCode{xlerrValue}));
    ASSERT_EQ(Excel::instance().refusals().size(), refused_before + 1);
    EXPECT_NE(Excel::instance().refusals().back().find("1048577 rows by 1 columns"), std::string::npos)
        << Excel::instance().refusals().back();
}

// What xlfRegister refuses, and what a worksheet function may not call.
TEST(ExcelRules, RegistrationAndCommandsAreRefusedAsExcelRefusesThem) {
    Excel& excel = Excel::instance();
    excel.serve("/add-ins/\u0141\u00F3d\u017A \u041F\u0440\u0438\u0432\u0435\u0442/Velquor.xll", nullptr);
    struct Texts {
        std::vector<std::u16string> words;
        std::vector<XLOPER12> opers;
        std::vector<LPXLOPER12> pointers;
        explicit Texts(std::vector<std::u16string> w) : words(std::move(w)), opers(words.size()) {
            for (std::size_t i = 0; i < words.size(); ++i) {
                words[i].insert(words[i].begin(), static_cast<char16_t>(words[i].size()));
                opers[i].xltype = xltypeStr;
                opers[i].val.str = words[i].data();
                pointers.push_back(&opers[i]);
            }
        }
    };
    const std::u16string module = u"/add-ins/\u0141\u00F3d\u017A \u041F\u0440\u0438\u0432\u0435\u0442/Velquor.xll";
    auto registration = [&](const std::u16string& file, const std::u16string& help) {
        return Texts({file, u"xlf", u"Q", u"f", u"", u"1", u"Velquor", u"", u"", help});
    };
    struct Case {
        std::u16string file, help;
        bool registered;
    } cases[] = {
        {module, std::u16string(255, u'h'), true},
        {module, std::u16string(256, u'h'), false},
        // The name narrowed through a code page, as the add-in once sent it.
        {u"/add-ins/?\u00F3d? ??????/Velquor.xll", u" help ", false},
    };
    for (const Case& c : cases) {
        excel.clear_registrations();
        const std::size_t refused_before = excel.refusals().size();
        Texts texts = registration(c.file, c.help);
        XLOPER12 answer{};
        ASSERT_EQ(excel.callback(xlfRegister, static_cast<int>(texts.pointers.size()), texts.pointers.data(), &answer),
                  xlretSuccess);
        EXPECT_EQ(base_type(answer) == xltypeNum, c.registered) << c.help.size();
        EXPECT_EQ(excel.registrations().size(), c.registered ? 1u : 0u);
        EXPECT_EQ(excel.refusals().size(), refused_before + (c.registered ? 0 : 1));
    }

    excel.set_in_worksheet_call(true);
    Texts texts = registration(module, u" help ");
    XLOPER12 answer{};
    EXPECT_EQ(excel.callback(xlfRegister, 10, texts.pointers.data(), &answer), xlretInvXlfn);
    XLOPER12 show{};
    show.xltype = xltypeBool;
    show.val.xbool = 1;
    LPXLOPER12 message[] = {&show, texts.pointers[9]};
    EXPECT_EQ(excel.callback(xlcMessage, 2, message, nullptr), xlretInvXlfn);
    EXPECT_EQ(excel.callback(xlcAlert, 1, texts.pointers.data() + 9, nullptr), xlretInvXlfn);
    excel.set_in_worksheet_call(false);
    EXPECT_EQ(excel.callback(xlcAlert, 1, texts.pointers.data() + 9, nullptr), xlretSuccess);
    EXPECT_EQ(excel.alerts().back(), " help ");

    // Only what Excel handed out may be given back, and only once.
    XLOPER12 name{};
    ASSERT_EQ(excel.callback(xlGetName, 0, nullptr, &name), xlretSuccess);
    LPXLOPER12 to_free[] = {&name};
    const std::size_t refused_before = excel.refusals().size();
    EXPECT_EQ(excel.callback(xlFree, 1, to_free, nullptr), xlretSuccess);
    EXPECT_EQ(excel.refusals().size(), refused_before);
    EXPECT_EQ(excel.callback(xlFree, 1, to_free, nullptr), xlretSuccess);
    EXPECT_EQ(excel.callback(xlFree, 1, texts.pointers.data(), nullptr), xlretSuccess);
    EXPECT_EQ(excel.refusals().size(), refused_before + 2);
    excel.clear_registrations();
}
