// Column appenders: the written lines, the "." mark, the count check, and refusing to write
// over the input.
#include <filesystem>

#include "data/column_appenders.h"
#include "temp_folder.h"

using namespace velquor;

class Appenders : public TempFolder {};

TEST_F(Appenders, VectorWithFlags) {
    // The input mixes a CRLF header, LF lines and one blank line, so the three values line up with
    // three data lines, the blank one included.
    const std::string in = write("in.csv", "a,b\r\n1,2\n\n5,6\n");
    append_vector(in, ',', "score", {1.5, 2, 1.0 / 3}, {true, false, true}, path("out.csv"));
    // The header's CR is dropped, a false flag writes '.' in place of the value (the blank line
    // becomes ",."), doubles print to 16 significant digits (1/3 gives 0.3333333333333333), and
    // the last line gets no line end.
    EXPECT_EQ(read(path("out.csv")), "a,b,score\n1,2,1.5\n,.\n5,6,0.3333333333333333");
}

TEST_F(Appenders, MatrixTakesTheFirstColumns) {
    const std::string in = write("in.csv", "a\n1\n2");
    // Only as many matrix columns as there are names are written, so the third column of 9s is
    // dropped; 1e-5 prints as 1e-05.
    append_matrix(in, ';', {"p", "q"}, {{0.1, 2, 9}, {3, 1e-5, 9}}, path("out.csv"));
    EXPECT_EQ(read(path("out.csv")), "a;p;q\n1;0.1;2\n2;3;1e-05");
}

TEST_F(Appenders, HeaderOnlyAndCountMismatch) {
    const std::string in = write("in.csv", "a\n");
    append_vector(in, ',', "s", {}, {}, path("out.csv"));
    EXPECT_EQ(read(path("out.csv")), "a,s\n");
    // Two data lines against one value fails, and so do two lines against three matrix rows, each
    // message naming the output file.
    const std::string two = write("two.csv", "a\n1\n2\n");
    EXPECT_EQ(thrown_text([&] { append_vector(two, ',', "s", {1}, {true}, path("o1.csv")); }),
              "append_vector to file " + path("o1.csv") + " failed!");
    EXPECT_EQ(thrown_text([&] { append_matrix(two, ',', {"s"}, {{1}, {2}, {3}}, path("o2.csv")); }),
              "append_matrix to file " + path("o2.csv") + " failed!");
}

TEST_F(Appenders, NeverWriteOverTheInput) {
    const std::string content = "a\n1\n";
    const std::string in = write("in.csv", content);
    // The same file reached through "." (and below through a link) must still be refused, so the
    // check cannot rest on the path text alone.
    std::vector<std::string> spellings{in, (folder_ / "." / "in.csv").string()};
#ifndef _WIN32  // symbolic links need privileges on Windows
    std::filesystem::create_symlink(in, path("link.csv"));
    spellings.push_back(path("link.csv"));
#endif
    for (const std::string& out : spellings) {
        EXPECT_EQ(thrown_text([&] { append_vector(in, ',', "s", {1}, {true}, out); }),
                  "input file and output file must be different");
        EXPECT_EQ(thrown_text([&] { append_matrix(in, ',', {"s"}, {{1}}, out); }),
                  "input file and output file must be different");
    }
    // Every refusal leaves the input as it was.
    EXPECT_EQ(read(in), content);
}

TEST_F(Appenders, OpenFailures) {
    const std::string missing = path("none.csv");
    const std::string in = write("in.csv", "a\n1\n");
    const std::string bad_out = path("no-folder/out.csv");
    // append_vector tells input and output apart in its open messages, while append_matrix says
    // "file" for both.
    EXPECT_EQ(thrown_text([&] { append_vector(missing, ',', "s", {1}, {true}, path("o.csv")); }),
              "Error: cannot open input file " + missing);
    EXPECT_EQ(thrown_text([&] { append_vector(in, ',', "s", {1}, {true}, bad_out); }),
              "Error: cannot open output file " + bad_out);
    EXPECT_EQ(thrown_text([&] { append_matrix(missing, ',', {"s"}, {{1}}, path("o.csv")); }),
              "Error: cannot open file " + missing);
    EXPECT_EQ(thrown_text([&] { append_matrix(in, ',', {"s"}, {{1}}, bad_out); }), "Error: cannot open file " + bad_out);
}
