// The working files a book's functions leave in the user's folder, through `velquor sheet` with
// the shipped add-in: svm keeps its model file and nothing else, however often it is scored.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "arguments.h"
#include "tests/support/program_run.h"

using namespace velquor::host;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// A build, then two scorings of its handle: the build's data and prediction files and each
// scoring's pair are copies of the sheet's data that nothing reads again.
TEST(SheetWorkingFiles, ABuildAndTwoScoringsLeaveTheBuildsModelFileAlone) {
    program_test::Folder folder;
    fs::create_directory(folder / "w");
    // Two separable clusters: t = 2 around (3, 3), t = 1 around (-3, -3).
    std::string train = "a,b,t\n";
    for (int i = 0; i < 12; ++i) {
        const double x = (i % 4) * 0.5, y = (i / 4) * 0.5;
        train += i < 7 ? std::to_string(3 + x) + "," + std::to_string(3 - y) + ",2\n"
                       : std::to_string(-3 - x) + "," + std::to_string(-3 + y) + ",1\n";
    }
    program_test::write_file(folder / "train.csv", train);
    program_test::write_file(folder / "book.csv",
                             "\"=svm(\"\"w\"\", 'train.csv'!A1:B13, 'train.csv'!C1:C13, \"\"SVC\"\", \"\"RBF\"\")\","
                             ",,,,,\"=model_score(A1, 'train.csv'!A1:B13)\",\"=model_score(A1, 'train.csv'!A1:B7)\"\n");
    const program_test::Outcome r = program_test::run_program(
        {VELQUOR_PROGRAM, "sheet", "book.csv"}, {folder.path(), {{"VELQUOR_ADDIN", VELQUOR_ADDIN_FILE}}});
    ASSERT_EQ(r.status, 0) << r.err;

    // Both scorings answered: the first twelve rows' probabilities of t = 2, then the first six.
    const Table sheet = parse_csv(r.out);
    ASSERT_GE(sheet.rows, 13u);
    ASSERT_EQ(sheet.columns, 8u);
    const auto* handle = std::get_if<std::string>(&sheet.at(0, 0));
    ASSERT_TRUE(handle && handle->rfind("svmModel->", 0) == 0) << r.out;
    for (std::size_t i = 1; i <= 12; ++i) {
        const auto* p = std::get_if<double>(&sheet.at(i, 6));
        ASSERT_TRUE(p) << r.out;
        EXPECT_EQ(*p > 0.5, i <= 7) << i;
        if (i <= 6) EXPECT_EQ(sheet.at(i, 7), sheet.at(i, 6)) << i;
    }

    const std::vector<std::string> left = names_in(folder / "w");
    ASSERT_EQ(left.size(), 1u) << ::testing::PrintToString(left);
    EXPECT_EQ(left[0].rfind("tmp_svm_model_", 0), 0u) << left[0];
    EXPECT_EQ(program_test::read_file(folder / "w" / left[0]).rfind("svm_type c_svc", 0), 0u);
}
