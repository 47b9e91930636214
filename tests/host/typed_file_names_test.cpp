// File names through the loaded add-in reach the file system as typed: a name the add-in's code
// page holds is saved and loaded back under that name, and one with a character the code page
// lacks (narrowed to "?") gives the cannot-open messages and writes nothing. On Windows the code
// page is the system's ANSI one: AnsiCodePage1251 runs in its own CTest entry under a Russian
// locale (Wine's ANSI code page 1251).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#endif

#include "host/addin.h"
#include "host/arguments.h"
#include "tests/support/scratch_folder.h"

using namespace velquor::host;
namespace fs = std::filesystem;

namespace {

Table call(AddIn& addin, const char* name, const std::vector<std::string>& words) {
    std::vector<Argument> arguments;
    for (const std::string& w : words) arguments.push_back(parse_argument(w));
    return addin.call(name, arguments, {}).table;
}

struct typed_name {
    const char* utf8;
    const char* narrowed;  // as the add-in shows it when the code page lacks a character, else null
};

// Each name saved with data_save and loaded with data_load; afterwards the folder holds exactly
// the names the code page holds, as typed.
void save_and_load(const std::vector<typed_name>& names) {
    AddIn addin(VELQUOR_TEST_ADDIN);
    ASSERT_TRUE(addin.open());
    scratch_folder scratch;
    Table table(2, 2);
    table.cells = {std::string("a"), std::string("b"), 1.0, 2.5};
    std::vector<std::string> written;
    for (const typed_name& name : names) {
        SCOPED_TRACE(name.utf8);
        const std::string file = (scratch.path() / fs::u8path(name.utf8)).u8string();
        const Table saved = call(addin, "data_save", {"{\"a\",\"b\";1,2.5}", file});
        const Table loaded = call(addin, "data_load", {file});
        if (!name.narrowed) {
            EXPECT_EQ(saved, Table(Cell("Data is saved to " + file)));
            EXPECT_EQ(loaded, table);
            written.push_back(name.utf8);
        } else {
            const std::string shown = (scratch.path() / fs::u8path(name.narrowed)).u8string();
            EXPECT_EQ(saved, Table(Cell("Error: open file " + shown + " failed!")));
            EXPECT_EQ(loaded, Table(Cell("Error: cannot open file " + shown)));
        }
    }
    std::vector<std::string> on_disk;
    for (const auto& entry : fs::directory_iterator(scratch.path())) on_disk.push_back(entry.path().filename().u8string());
    std::sort(on_disk.begin(), on_disk.end());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(on_disk, written);
}

}  // namespace

TEST(TypedFileNames, Windows1252NamesAsTypedOthersOpenNothing) {
#if defined(_WIN32)
    ASSERT_EQ(::GetACP(), 1252u);
#endif
    save_and_load({{u8"données é€–.csv", nullptr},
                   {u8"Ēx.csv", "?x.csv"},
                   {u8"данные.csv", "??????.csv"}});
}

#if defined(_WIN32)
TEST(AnsiCodePage1251, CyrillicNamesAsTypedWesternOnesOpenNothing) {
    ASSERT_EQ(::GetACP(), 1251u);
    save_and_load({{u8"данные_ж.csv", nullptr}, {u8"café.csv", "caf?.csv"}});
}
#endif
