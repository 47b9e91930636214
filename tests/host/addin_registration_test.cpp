// What the add-in tells Excel at open, and that it unregisters only after Excel has sent
// xlAutoRemove.
#include <gtest/gtest.h>

#include <algorithm>

#include "host/addin.h"
#include "host/system.h"

using namespace velquor::host;

namespace {
const Registration& registered(const AddIn& addin, const char* name) {
    const Registration* r = addin.find(name);
    if (!r) throw std::runtime_error(std::string(name) + " is not registered");
    return *r;
}
}  // namespace

TEST(Registration, TextsHandedToExcel) {
    AddIn addin(VELQUOR_TEST_ADDIN);
    ASSERT_TRUE(addin.open());
    EXPECT_EQ(Excel::instance().live_blocks(), 0u);  // the name and the version texts were freed
    EXPECT_EQ(Excel::instance().status_bar(), "");  // cleared after "Registering library..."
    EXPECT_TRUE(Excel::instance().alerts().empty());  // every registration succeeded

    const Registration& version = registered(addin, "version");
    EXPECT_EQ(version.file_name, system::full_path(VELQUOR_TEST_ADDIN));
    EXPECT_EQ(version.export_name, "xlversion");
    EXPECT_EQ(version.type_text, "Q");
    EXPECT_EQ(version.argument_text, "");
    EXPECT_EQ(version.macro_type, 1);
    EXPECT_EQ(version.category, "Velquor");
    EXPECT_EQ(version.shortcut, "");
    EXPECT_EQ(version.help_topic, "");
    EXPECT_EQ(version.function_help, " Displays the version number and build date/time of Velquor software. ");
    EXPECT_TRUE(version.argument_help.empty());

    const Registration& mixed = registered(addin, "test_mixed_kinds");
    EXPECT_EQ(mixed.type_text, "QQBBB");
    EXPECT_EQ(mixed.argument_text, "inputData, lower, upper, numBins");
    EXPECT_EQ(mixed.function_help, " Describes a range and three numbers. ");
    EXPECT_EQ(mixed.argument_help, (std::vector<std::string>{" The data. ", " Lower bound. ", " Upper bound. ",
                                                             " Optional: number of bins. Default: 10. "}));
    EXPECT_EQ(registered(addin, "test_echo_text").argument_help, std::vector<std::string>{" The text. . "});

    // Registered in byte order of the Excel names.
    const auto& all = addin.registrations();
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](const Registration& a, const Registration& b) {
        return a.excel_name < b.excel_name;
    }));
}

TEST(Registration, UnregisteredOnlyAfterRemove) {
    Excel& excel = Excel::instance();
    AddIn addin(VELQUOR_TEST_ADDIN);
    ASSERT_TRUE(addin.open());
    addin.close();
    EXPECT_TRUE(excel.unregistered().empty());
    EXPECT_TRUE(excel.deleted_names().empty());

    ASSERT_TRUE(addin.open());
    std::vector<double> numbers;
    std::vector<std::string> names;
    for (const Registration& r : addin.registrations()) {
        numbers.push_back(r.number);
        names.push_back(r.excel_name);
    }
    ASSERT_FALSE(numbers.empty());
    EXPECT_EQ(addin.remove(), 1);
    EXPECT_TRUE(excel.unregistered().empty());  // remove only marks; close unregisters
    addin.close();
    EXPECT_EQ(excel.unregistered(), numbers);
    EXPECT_EQ(excel.deleted_names(), names);
}

// Excel refuses every registration when the served library exports none of the functions
// (this program's own handle): each failure is reported on the error stream, the others go
// on, and a refused function is never unregistered.
TEST(Registration, RefusedRegistrationsAreReportedAndNeverUnregistered) {
    Excel& excel = Excel::instance();
    AddIn addin(VELQUOR_TEST_ADDIN);
    ASSERT_TRUE(addin.open());
    const std::string all = std::to_string(addin.registrations().size());
    addin.close();
    std::string why;
    void* library = system::load_library(VELQUOR_TEST_ADDIN, why);  // the same library, counted once more
    ASSERT_NE(library, nullptr) << why;
    auto entry = [&](const char* name) { return reinterpret_cast<int (*)()>(system::library_symbol(library, name)); };
    const std::size_t unregistered_before = excel.unregistered().size();
    const std::size_t deleted_before = excel.deleted_names().size();
    const std::size_t alerts_before = excel.alerts().size();

    excel.clear_registrations();
    excel.serve(addin.path(), system::program_library());
    system::set_environment("VELQUOR_DEBUG", "1");  // the refusals are reported on the debugger output
    testing::internal::CaptureStderr();
    const int opened = entry("xlAutoOpen")();
    const int removed = entry("xlAutoRemove")();
    const int closed = entry("xlAutoClose")();
    const std::string errors = testing::internal::GetCapturedStderr();
    system::set_environment("VELQUOR_DEBUG", "");
    excel.serve(addin.path(), library);
    system::unload_library(library);

    EXPECT_EQ(opened, 1);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(excel.registrations().empty());
    for (const char* line : {"Standard error stream sent to the debugger output\n",
                             "\nError 0 while registering xltest_echo_text\n", "\nError 0 while registering xlversion\n",
                             "\nAddin being unloaded\nReleasing resources\n"})
        EXPECT_NE(errors.find(line), std::string::npos) << line << " in:\n" << errors;
    EXPECT_EQ(excel.unregistered().size(), unregistered_before);
    EXPECT_EQ(excel.deleted_names().size(), deleted_before);
    // Where the user sees it, once for the whole open.
    ASSERT_EQ(excel.alerts().size(), alerts_before + 1);
    EXPECT_EQ(excel.alerts().back(),
              "Velquor could not register " + all + " of its " + all + " functions; they show #NAME? in worksheets.");
}

// Without a listening debugger the add-in's lines are nowhere to be seen.
TEST(Registration, DebuggerOutputIsSilentByDefault) {
    system::set_environment("VELQUOR_DEBUG", "");
    AddIn addin(VELQUOR_TEST_ADDIN);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(addin.open());
    addin.close();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}
