// Tree handles through the shipped modules as loaded: the tree entries of the model-type table
// register themselves, so the builder's report and model_score reach them by the handle alone.
#include <gtest/gtest.h>

#include "host/addin.h"
#include "host/arguments.h"

using namespace velquor::host;

namespace {

Table call(AddIn& addin, const char* name, const std::vector<std::string>& words) {
    std::vector<Argument> arguments;
    for (const std::string& w : words) arguments.push_back(parse_argument(w));
    return addin.call(name, arguments, {}).table;
}

}  // namespace

TEST(TreeRoadCalls, TreeReportAndModelScoreGoThroughTheLoadedTable) {
    AddIn addin(VELQUOR_TEST_ADDIN);
    ASSERT_TRUE(addin.open());
    // a <= 2 holds y 1 and 3 (mean 2), the rest y 10 and 12 (mean 11): R-square 81 / 85.
    const Table report = call(addin, "tree",
                              {"{\"a\";1;2;3;4}", "{\"y\";1;3;10;12}",
                               "{\"numTerminals\",2;\"minSize\",1;\"minChild\",1}", ""});
    ASSERT_EQ(report.rows, 40u) << std::get<std::string>(report.at(0, 0));
    const auto* handle = std::get_if<std::string>(&report.at(0, 0));
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(report.at(6, 0), Cell(std::string("R-Square")));
    const auto* r2 = std::get_if<double>(&report.at(6, 1));
    ASSERT_NE(r2, nullptr);
    EXPECT_NEAR(*r2, 81.0 / 85, 1e-14);

    const Table scores = call(addin, "model_score", {*handle, "{\"a\";2;2.5}"});
    ASSERT_EQ(scores.rows, 3u);
    EXPECT_EQ(scores.at(1, 0), Cell(2.0));
    EXPECT_EQ(scores.at(2, 0), Cell(11.0));
}
