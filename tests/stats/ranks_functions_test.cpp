// ranks and ranks_from_file: rank numbers, missing cells, argument messages and the output file.
#include <gtest/gtest.h>

#include <filesystem>

#include "cell_tables.h"
#include "stats/stats_functions.h"
#include "tests/data/temp_folder.h"

using namespace velquor;

class RanksFunctions : public TempFolder {};

TEST_F(RanksFunctions, TextCellsGetADotAndAreNotRanked) {
    const CellMatrix data = table({{"x"}, {10.0}, {"n/a"}, {20.0}, {20.0}, {30.0}});
    // The text cell is left out of the count, so only 10, 20, 20, 30 are ranked. The groups are
    // floor(2 * r / 5) + 1, which starts at 1, and the header gains an "r" prefix.
    EXPECT_EQ(cells(ranks(data, one(2.0), left_out)), padded({{"rx"}, {1.0}, {"."}, {2.0}, {2.0}, {2.0}}, 1));
    // A column with no number at all still ranks without error, and its one cell becomes ".".
    EXPECT_EQ(cells(ranks(table({{"x"}, {"a"}}), one(2.0), one(-1.0))), padded({{"rx"}, {"."}}, 1));
}

TEST_F(RanksFunctions, ArgumentMessages) {
    const CellMatrix data = table({{"x"}, {1.0}});
    struct Case {
        CellMatrix data, bins, order;
        std::string message;
    };
    // A bin count that is zero, missing, text or too large gets the same message. The order must
    // be exactly 1 or -1, while a left-out order is accepted.
    const Case cases[] = {
        {left_out, one(2.0), left_out, "Error: input data is missing"},
        {table({{"x", "y"}, {1.0, 2.0}}), one(2.0), left_out, "Error: input data must be in one column"},
        {data, one(0.0), left_out, "Input numBins must be a positive integer"},
        {data, left_out, left_out, "Input numBins must be a positive integer"},
        {data, one("3"), left_out, "Input numBins must be a positive integer"},
        {data, one(1e12), left_out, "Input numBins must be a positive integer"},
        {data, one(2.0), one(0.0), "Input order must be 1 or -1"},
        {data, one(2.0), one(2.0), "Input order must be 1 or -1"},
    };
    for (const Case& c : cases) EXPECT_EQ(thrown_text([&] { ranks(c.data, c.bins, c.order); }), c.message);
}

TEST_F(RanksFunctions, FileTwinAppendsTheRanks) {
    // Ranked descending, 3 gets r = 1 and 1 gets r = 2, so floor(2 * r / 3) + 1 gives 1 and 2. The
    // row holding x gets ".", and the written file ends without a final line break.
    const std::string in = write("in.csv", "id,v\n1,3\n2,x\n3,1\n"), out = path("out.csv");
    EXPECT_EQ(cells(ranks_from_file(one("v"), in, one("rv"), out, one(2.0), one(-1.0), left_out)),
              padded({{"rv has been appended in the file " + out}}, 1));
    EXPECT_EQ(read(out), "id,v,rv\n1,3,1\n2,x,.\n3,1,2");
}

TEST_F(RanksFunctions, FileTwinRefusesItsInputByIdentityAndKeepsIt) {
    const std::string in = write("in.csv", "v\n1\n2\n");
    // The same file named plainly, through a "./" segment and, off Windows, through a symbolic
    // link must each be refused, and the input must stay unchanged afterwards.
    std::vector<std::string> spellings{in, path("./in.csv")};
#ifndef _WIN32  // symbolic links need privileges on Windows
    std::filesystem::create_symlink(in, path("link.csv"));
    spellings.push_back(path("link.csv"));
#endif
    for (const std::string& out : spellings)
        EXPECT_EQ(thrown_text([&] { ranks_from_file(one("v"), in, one("r"), out, one(2.0), left_out, left_out); }),
                  "input file and output file must be different");
    EXPECT_EQ(read(in), "v\n1\n2\n");
    const std::string out = path("o.csv");
    EXPECT_EQ(thrown_text([&] { ranks_from_file(one("v"), in, left_out, out, one(2.0), left_out, left_out); }),
              "Error: rank variable name is missing");
    EXPECT_EQ(thrown_text([&] { ranks_from_file(one("v"), in, one(1.0), out, one(2.0), left_out, left_out); }),
              "Error: rank variable name, rankVarName, is not a string");
    EXPECT_EQ(thrown_text([&] { ranks_from_file(one("v"), in, table({{"a", "b"}}), out, one(2.0), left_out, left_out); }),
              "Error: only one rank variable name, rankVarName, is allowed");
    // The bad rank names are refused before any output file is created.
    EXPECT_FALSE(std::filesystem::exists(out));
}
