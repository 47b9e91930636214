// Each folder of examples/ holds book.csv and, beside it, expected.csv: the book evaluated
// with the shipped add-in must give the expected sheet, byte for byte. An expected cell
// reading "Velquor 2.00 is built on <build time>" stands for version's text of this build.
// Handles are numbered from 1 (VELQUOR_FIRST_HANDLE), as the examples' README runs them.
#include <gtest/gtest.h>

#include <regex>

#include "arguments.h"
#include "csv_output.h"
#include "tests/support/program_run.h"

using namespace velquor::host;
namespace fs = std::filesystem;

namespace {

const std::string k_build_time_cell = "Velquor 2.00 is built on <build time>";
const std::regex k_version_text("Velquor 2\\.00 is built on [A-Z][a-z]{2} [ 1-3][0-9] [0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}");

bool same_cell(const Cell& expected, const Cell& actual) {
    auto* text = std::get_if<std::string>(&expected);
    if (text && *text == k_build_time_cell) {
        auto* got = std::get_if<std::string>(&actual);
        return got && std::regex_match(*got, k_version_text);
    }
    return expected == actual;
}

std::string shown(const Cell& cell) {
    std::string out;
    append_csv_field(out, cell);
    return out;
}

}  // namespace

TEST(SheetExamples, EachBookGivesItsExpectedSheet) {
    std::vector<fs::path> folders;
    for (const fs::directory_entry& e : fs::directory_iterator(VELQUOR_EXAMPLES))
        if (e.is_directory() && fs::exists(e.path() / "book.csv")) folders.push_back(e.path());
    ASSERT_FALSE(folders.empty());
    program_test::Folder scratch;
    for (const fs::path& folder : folders) {
        SCOPED_TRACE(folder.string());
        // Run where the book is, as a user would (file names in formulas are the user's working
        // folder's); --out keeps the examples folder as it is.
        program_test::Outcome r = program_test::run_program(
            {VELQUOR_PROGRAM, "sheet", "book.csv", "--out", (scratch / "out.csv").string()},
            {folder, {{"VELQUOR_ADDIN", VELQUOR_ADDIN_FILE}, {"VELQUOR_FIRST_HANDLE", "1"}}});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err.find("velquor: cell"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("velquor: Excel refuses"), std::string::npos) << r.err;  // nothing Excel would refuse
        const std::string expected_bytes = program_test::read_file(folder / "expected.csv");
        const std::string actual_bytes = program_test::read_file(scratch / "out.csv");
        EXPECT_EQ(std::regex_replace(actual_bytes, k_version_text, k_build_time_cell), expected_bytes);
        Table expected = parse_csv(expected_bytes);
        Table actual = parse_csv(actual_bytes);
        ASSERT_EQ(actual.rows, expected.rows);
        ASSERT_EQ(actual.columns, expected.columns);
        for (std::size_t i = 0; i < expected.rows; ++i)
            for (std::size_t j = 0; j < expected.columns; ++j)
                EXPECT_TRUE(same_cell(expected.at(i, j), actual.at(i, j)))
                    << "row " << i + 1 << ", column " << j + 1 << ": expected " << shown(expected.at(i, j))
                    << ", got " << shown(actual.at(i, j));
    }
}
