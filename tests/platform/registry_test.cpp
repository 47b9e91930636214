/*
 * Exercises the Excel registration helpers. They build the type text from a function's argument
 * kinds and join the argument names with a length cut-off. They find the help-topic path by
 * looking for a help file beside the add-in or one folder above it, and map Excel return codes to
 * exception types and messages. Each test builds its inputs in place. Only the help-topic test
 * touches the file system, inside a temporary folder that it removes at the end.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/xlw/Registry.h"
#include "platform/xlw/XlfException.h"

using xlw::ExcelFunctionRegistrationRegistry;
using xlw::XlfArgDesc;
using xlw::XlfFuncDesc;

namespace {
// One XLF_OPER argument followed by three "B" arguments: the shape the type and name texts are
// checked against.
XlfFuncDesc binning_like() {
    XlfFuncDesc d;
    d.excel_name = "binning";
    d.arguments = {{"inputData", " data ", "XLF_OPER"}, {"lower", " l ", "B"}, {"upper", " u ", "B"},
                   {"numBins", " n ", "B"}};
    return d;
}
}  // namespace

TEST(Registration, TypeTextFollowsTheArgumentKinds) {
    XlfFuncDesc none;
    EXPECT_EQ(ExcelFunctionRegistrationRegistry::TypeText(none, "Q"), "Q");
    // The given code comes first, then one letter per argument: each XLF_OPER argument repeats the
    // given code, so "Q" gives QQBBB and "P" gives PPBBB, and each "B" argument stays B.
    EXPECT_EQ(ExcelFunctionRegistrationRegistry::TypeText(binning_like(), "Q"), "QQBBB");
    EXPECT_EQ(ExcelFunctionRegistrationRegistry::TypeText(binning_like(), "P"), "PPBBB");
}

TEST(Registration, ArgumentTextJoinsNamesAndGivesUpAt256) {
    EXPECT_EQ(ExcelFunctionRegistrationRegistry::ArgumentText(binning_like()), "inputData, lower, upper, numBins");
    XlfFuncDesc many;
    // Static, so the c_str() pointers placed in the descriptions outlive every use.
    static const std::string long_name(60, 'a');
    for (int i = 0; i < 5; ++i) many.arguments.push_back({long_name.c_str(), "", "XLF_OPER"});
    // Five 60-character names joined with ", " make 5 * 60 + 4 * 2 = 308 characters, over the
    // limit, so the fixed message replaces the list.
    EXPECT_EQ(ExcelFunctionRegistrationRegistry::ArgumentText(many), "Too many arguments for Function Wizard");
}

TEST(Registration, HelpTopicNeedsTheHelpFileBesideOrAbove) {
    namespace fs = std::filesystem;
    // A folder named outside every narrow code page: the topic keeps the name as it is.
    fs::path root = fs::temp_directory_path() / (u"vq-help-\u0141\u00F3d\u017A-\u041F" + fs::path(std::to_string(::getpid())).u16string());
    fs::create_directories(root / "lib");
    const std::u16string addin = (root / "lib" / "Velquor.xll").u16string();
    // No help file exists yet, so the topic is empty. A path with no extension also gives an empty
    // topic.
    EXPECT_EQ(ExcelFunctionRegistrationRegistry::HelpTopic(addin, 3), u"");
    EXPECT_EQ(ExcelFunctionRegistrationRegistry::HelpTopic(u"/x/noextension", 3), u"");

    std::ofstream(root / "Velquor.chm") << "help";
    // A help file one folder above lib is found, and the topic is its path, then "!", then the
    // topic number.
    EXPECT_EQ(ExcelFunctionRegistrationRegistry::HelpTopic(addin, 3), (root / "Velquor.chm").u16string() + u"!3");
    std::ofstream(root / "lib" / "Velquor.chm") << "help";
    // Once a help file also sits beside the add-in, that one wins over the file above.
    EXPECT_EQ(ExcelFunctionRegistrationRegistry::HelpTopic(addin, 12), (root / "lib" / "Velquor.chm").u16string() + u"!12");
    fs::remove_all(root);
}

TEST(Registration, FailureTextNamesTheArgumentAndConversion) {
    struct Case {
        int code;
        const char* name;
        const char* expected;
    } cases[] = {
        {32, "filename", "command failed, filename Conversion to String"},
        {8, nullptr, "invalid OPER structure (memory could be exhausted) Conversion to String"},
        {4, "model", "invalid number of arguments, model Conversion to String"},
        {2, "x", "invalid function number, x Conversion to String"},
        {256, "x", "invalid asynch conext, x Conversion to String"},
        {512, "x", "function not cluster safe, x Conversion to String"},
    };
    for (const Case& c : cases) {
        try {
            // The text is the code's message, then ", " and the argument name, then the
            // conversion. With a null name, as for code 8, the comma and name are left out.
            xlw::ThrowOnError(c.code, c.name, "Conversion to String");
            ADD_FAILURE() << c.code;
        } catch (const xlw::XlfGeneralException& e) {
            EXPECT_STREQ(e.what(), c.expected);
        }
    }
    // Codes 64, 1 and 16 throw their own exception types instead of the general one, and code 0
    // throws nothing.
    EXPECT_THROW(xlw::ThrowOnError(64, "x", "Conversion to String"), xlw::XlfExceptionUncalculated);
    EXPECT_THROW(xlw::ThrowOnError(1, "x", "Conversion to String"), xlw::XlfExceptionAbort);
    EXPECT_THROW(xlw::ThrowOnError(16, "x", "Conversion to String"), xlw::XlfExceptionStackOverflow);
    EXPECT_NO_THROW(xlw::ThrowOnError(0, "x", "Conversion to String"));
}
