// The worksheet data functions, called with cell tables as the frame hands them over.
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cmath>
#include <filesystem>

#include "data/data_functions.h"
#include "temp_folder.h"

using namespace velquor;

namespace xlw {
// Failures show cells as their kind and value.
void PrintTo(const CellValue& cell, std::ostream* out) {
    // Google Test finds this PrintTo through the cell type's namespace and uses it to show both
    // sides of a failed comparison; a cell that passes none of the checks is printed as wide text.
    if (cell.IsANumber()) *out << "number " << cell.NumericValue();
    else if (cell.IsAString()) *out << "text '" << cell.StringValue() << "'";
    else if (cell.IsBoolean()) *out << (cell.BooleanValue() ? "TRUE" : "FALSE");
    else if (cell.IsError()) *out << "error " << cell.ErrorValue();
    else if (cell.IsEmpty()) *out << "empty";
    else *out << "wide text";
}
}  // namespace xlw

namespace {

// A one-cell table with nothing in it, passed wherever an optional argument is left out;
// parse_delimiter, for one, reads it as the comma.
const CellMatrix left_out(1, 1);

CellMatrix cell(const CellValue& value) { return CellMatrix(value); }

// A table from rows of cells.
CellMatrix table(const std::vector<std::vector<CellValue>>& rows) {
    // The column count is taken from the first row, so every row given here is expected to be as
    // long as the first.
    CellMatrix m(rows.size(), rows.empty() ? 0 : rows[0].size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < rows[i].size(); ++j) m(i, j) = rows[i][j];
    return m;
}

// The cells of a table, row by row, for comparison.
std::vector<std::vector<CellValue>> cells(const CellMatrix& m) {
    // Copying the cells into nested vectors lets EXPECT_EQ compare them with vector's == and print
    // each differing cell through PrintTo.
    std::vector<std::vector<CellValue>> rows(m.RowsInStructure());
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < m.ColumnsInStructure(); ++j) rows[i].push_back(m(i, j));
    return rows;
}

}  // namespace

class DataFunctions : public TempFolder {};

TEST_F(DataFunctions, VariableListAndInfo) {
    // The names are trimmed (" name " becomes "name"), and the final empty CRLF line counts as a
    // record: two data lines plus the blank one give 3.
    const std::string file = write("d.csv", "id, name ,score\r\n1,a,2\r\n3,b,4\r\n\r\n");
    EXPECT_EQ(cells(variable_list(file, left_out)), cells(table({{"id"}, {"name"}, {"score"}})));
    // data_info lays out three label rows, one row of empty cells, then each variable with its
    // 1-based position.
    EXPECT_EQ(cells(data_info(file, left_out)), cells(table({{"Filename", file},
                                                {"Number of records", 3.0},
                                                {"Number of variables", 3.0},
                                                {CellValue(), CellValue()},
                                                {"Variable", "Variable name"},
                                                {1.0, "id"},
                                                {2.0, "name"},
                                                {3.0, "score"}})));
    // A missing file fails with the open message before any table is built.
    EXPECT_EQ(thrown_text([&] { data_info(path("none.csv"), left_out); }), "Error: cannot open file " + path("none.csv"));
    EXPECT_EQ(thrown_text([&] { variable_list(file, cell(1.0)); }), "delimiter must be a char");
}

TEST_F(DataFunctions, SaveWritesCellsAsText) {
    const std::string file = path("saved.csv");
    const CellMatrix data = table({{"x", "y"}, {1.0, 0.1}, {true, CellValue()}, {1.0 / 3, 1e20}});
    // The returned table is one cell that names the written file.
    EXPECT_EQ(cells(data_save(data, file, left_out)), cells(table({{"Data is saved to " + file}})));
    // Whole numbers lose their fraction, 1/3 keeps 16 digits, 1e20 prints as 1e+20, TRUE stands
    // for the boolean, an empty cell writes nothing, and no line end follows the last row.
    EXPECT_EQ(read(file), "x,y\n1,0.1\nTRUE,\n0.3333333333333333,1e+20");
    // "s" picks the blank as delimiter, and this second save replaces the whole earlier content.
    data_save(table({{"a", 2.5}}), file, cell("s"));
    EXPECT_EQ(read(file), "a 2.5");
    const std::string nowhere = path("no-folder/x.csv");
    EXPECT_EQ(thrown_text([&] { data_save(data, nowhere, left_out); }), "Error: open file " + nowhere + " failed!");
}

TEST_F(DataFunctions, SaveWithBadDelimiterKeepsTheFile) {
    const std::string file = write("keep.csv", "precious\n");
    // A refused delimiter leaves the existing file's content untouched.
    EXPECT_EQ(thrown_text([&] { data_save(table({{1.0}}), file, cell(9.0)); }), "delimiter must be a char");
    EXPECT_EQ(read(file), "precious\n");
}

// A target that could not be opened for writing fails as such and is left as it was; an
// existing file is replaced in place: a link keeps pointing at it, and it keeps its mode.
TEST_F(DataFunctions, SaveTargets) {
    namespace fs = std::filesystem;
    const CellMatrix data = table({{1.0, 2.0}});
    const std::string folder = path("folder");
    fs::create_directory(folder);
    // A folder as target fails with the open message, and the folder itself stays.
    EXPECT_EQ(thrown_text([&] { data_save(data, folder, left_out); }), "Error: open file " + folder + " failed!");
    EXPECT_TRUE(fs::is_directory(folder));
    // An empty path yields the open message with nothing between the two blanks.
    EXPECT_EQ(thrown_text([&] { data_save(data, "", left_out); }), "Error: open file  failed!");
    // sort_file reports a folder output with its own "output file" message.
    EXPECT_EQ(thrown_text([&] { sort_file(write("k.csv", "k\n2\n1\n"), table({{"k", 1.0}}), cell(folder), left_out); }),
              "Error: cannot open output file " + folder);

#ifndef _WIN32  // Windows has no FIFOs, POSIX permissions or (without privileges) symbolic links
    const std::string target = write("target.csv", "old\n");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(target, path("link.csv"));
    // Saving through the link replaces what the target holds while the link stays a link and the
    // target keeps the mode set just before.
    data_save(data, path("link.csv"), left_out);
    EXPECT_TRUE(fs::is_symlink(path("link.csv")));
    EXPECT_EQ(read(target), "1,2");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Only the two files and the folder: no temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 4);
    // A pipe (like a device) is written to, never replaced by a file.
    const std::string pipe = path("pipe");
    // The FIFO is created readable and writable by the owner only.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Holding a read end open lets the save's open for writing find a reader, so it neither waits
    // nor fails for want of one.
    const int reader = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK);  // never waits for a writer
    ASSERT_GE(reader, 0);
    data_save(data, pipe, left_out);
    char received[16] = {};
    // Exactly three bytes arrive, "1,2", with no line end after the last row.
    EXPECT_EQ(::read(reader, received, sizeof received), 3);
    ::close(reader);
    EXPECT_EQ(std::string(received), "1,2");
    // The pipe is still a FIFO after the save, not a regular file put in its place.
    EXPECT_TRUE(fs::is_fifo(pipe));

    if (::geteuid() != 0) {  // the superuser may write any file
        const std::string locked = write("locked.csv", "keep\n");
        // With only owner read left, the save must fail even though the folder is writable, and
        // the old text must remain.
        fs::permissions(locked, fs::perms::owner_read);
        EXPECT_EQ(thrown_text([&] { data_save(data, locked, left_out); }), "Error: open file " + locked + " failed!");
        EXPECT_EQ(read(locked), "keep\n");
    }
#endif
}

TEST_F(DataFunctions, SaveAndLoadRoundTrip) {
    const std::string file = path("round.csv");
    // The first row holds a text that reads as a number, and the rows mix blanks inside texts, a
    // leading-zero text, tiny and large numbers and a trailing blank.
    const CellMatrix data = table({{"name", "value", "2020"},
                                   {"a b", 0.1428571428571428, -1e-300},  // 1/7 comes back to 16 digits
                                   {"007", 123456789012345.6, 0.0},
                                   {"", 2.5, "12 "}});
    // "t" and, below, "\\TAB" both select the tab, so "a b" stays one field on the way back.
    data_save(data, file, cell("t"));
    // "007" comes back as 7 and "2020" as 2020, while "12 " keeps its trailing blank and stays
    // text.
    const CellMatrix loaded = data_load(file, left_out, left_out, cell("\\TAB"));
    // Texts that read as numbers come back as numbers; the rest as they were.
    EXPECT_EQ(cells(loaded), cells(table({{"name", "value", 2020.0},
                             {"a b", 0.1428571428571428, -1e-300},
                             {7.0, 123456789012345.6, 0.0},
                             {"", 2.5, "12 "}})));
}

TEST_F(DataFunctions, LoadChosenVariablesAndRecords) {
    const std::string file = write("l.csv", "a,b,c\n1,x,3\n4,5\n6,7,8,9\n10,11,12\n");
    // Columns come back in the order the names are asked for, and 1.9 as record count reads one
    // record; 2.0 reaches "4,5", which lacks column c, and fails.
    EXPECT_EQ(cells(data_load(file, table({{"c", "a"}}), cell(1.9), left_out)), cells(table({{"c", "a"}, {3.0, 1.0}})));
    EXPECT_EQ(thrown_text([&] { data_load(file, table({{"c", "a"}}), cell(2.0), left_out); }),
              "Error: data line 2 has 2 fields, which is less than expected in " + file);
    // With nothing chosen the width follows the widest line, "6,7,8,9": the header's missing
    // fourth name and the short line's missing third field both read as empty text.
    const CellMatrix all = data_load(file, left_out, left_out, left_out);
    EXPECT_EQ(all.ColumnsInStructure(), 4u);
    EXPECT_EQ(all(0, 3), CellValue(""));
    EXPECT_EQ(all(2, 2), CellValue(""));
    // Requested names are not trimmed, so " b" does not match "b".
    EXPECT_EQ(thrown_text([&] { data_load(file, cell(" b"), left_out, left_out); }),
              "Error: cannot find the variable ( b) in data file");
    // Zero, a negative count and 3e9 all fail with the same message.
    for (double bad : {0.0, -1.0, 3e9})
        EXPECT_EQ(thrown_text([&] { data_load(file, left_out, cell(bad), left_out); }),
                  "Input numRecords must be a positive integer");
    EXPECT_EQ(thrown_text([&] { data_load(file, table({{"a", "b"}, {"c", "d"}}), left_out, left_out); }),
              "variable names must be in one row or one column");
    // A file with no bytes has no header, and both data_load and variable_list report that.
    const std::string empty = write("empty.csv", "");
    EXPECT_EQ(thrown_text([&] { data_load(empty, left_out, left_out, left_out); }),
              "Error: data file " + empty + " has no header line");
    EXPECT_EQ(thrown_text([&] { variable_list(empty, left_out); }), "Error: data file " + empty + " has no header line");
}

TEST(DataFill, EmptyCellsOnly) {
    const CellMatrix data = table({{"a", CellValue()}, {1.0, CellError{42}}, {CellValue(), ""}});
    // Only truly empty cells are filled: the error cell and the empty text "" keep their values,
    // whether the fill is a number or text.
    EXPECT_EQ(cells(data_fill(data, cell(0.0))), cells(table({{"a", 0.0}, {1.0, CellError{42}}, {0.0, ""}})));
    EXPECT_EQ(cells(data_fill(data, cell("NA"))), cells(table({{"a", "NA"}, {1.0, CellError{42}}, {"NA", ""}})));
    // Leaving the value out returns the data unchanged.
    EXPECT_EQ(cells(data_fill(data, left_out)), cells(data));
    EXPECT_EQ(thrown_text([&] { data_fill(data, CellMatrix(1, 2)); }), "the input value must be in one cell");
}

TEST(SplitStr, FieldsInOneRow) {
    // The comma is the default; fields are trimmed, and empty fields stay, a trailing one
    // included.
    EXPECT_EQ(cells(split_str(cell("a, b ,c"), left_out)), cells(table({{"a", "b", "c"}})));
    EXPECT_EQ(cells(split_str(cell("a,,b,"), left_out)), cells(table({{"a", "", "b", ""}})));
    // Under the blank delimiter, runs of blanks split once and blanks at the ends add no fields.
    EXPECT_EQ(cells(split_str(cell("  red  green blue "), cell("s"))), cells(table({{"red", "green", "blue"}})));
    EXPECT_EQ(cells(split_str(cell("x;y"), cell(";"))), cells(table({{"x", "y"}})));
    EXPECT_EQ(cells(split_str(cell("x;y"), left_out)), cells(table({{"x;y"}})));
    EXPECT_FALSE(split_str(cell("a"), left_out).widening());
    EXPECT_EQ(thrown_text([&] { split_str(cell(12.0), left_out); }), "Input text must be text string");
    // With a number as text and a boolean as delimiter, the delimiter message is the one reported.
    EXPECT_EQ(thrown_text([&] { split_str(cell(12.0), cell(true)); }), "delimiter must be a char");
}

TEST(DataSort, KeysAndTyping) {
    const CellMatrix data = table({{"Region", "Sales", "id"},
                                   {"west", 10.0, 1.0},
                                   {"east", 30.0, 2.0},
                                   {"west", 20.0, 3.0},
                                   {"east", 5.0, 4.0}});
    // Each key row pairs a name with an order, 1 ascending and −1 descending; here Region sorts
    // first and Sales breaks the ties, and the header row stays on top.
    EXPECT_EQ(cells(data_sort(data, table({{"Region", 1.0}, {"Sales", -1.0}}))), cells(table({{"Region", "Sales", "id"},
                     {"east", 30.0, 2.0},
                     {"east", 5.0, 4.0},
                     {"west", 20.0, 3.0},
                     {"west", 10.0, 1.0}})));
    // One empty cell makes the column a text key: '' < '10' < '9'.
    const CellMatrix texts = table({{"v"}, {9.0}, {CellValue()}, {10.0}});
    // A positive fraction such as 0.5 still sorts ascending.
    EXPECT_EQ(cells(data_sort(texts, table({{"v", 0.5}}))), cells(table({{"v"}, {CellValue()}, {10.0}, {9.0}})));
    // Text keys compare case-sensitively, so "Banana" ('B' is 0x42) comes before "apple" ('a' is
    // 0x61).
    EXPECT_EQ(cells(data_sort(table({{"f"}, {"apple"}, {"Banana"}, {"cherry"}}), table({{"f", 1.0}}))), cells(table({{"f"}, {"Banana"}, {"apple"}, {"cherry"}})));
    // A table with only its header comes back as it was.
    EXPECT_EQ(cells(data_sort(table({{"f", "g"}}), table({{"f", 1.0}}))), cells(table({{"f", "g"}})));
    // Key names must match in case: "region" does not find "Region".
    EXPECT_EQ(thrown_text([&] { data_sort(data, table({{"region", 1.0}})); }), "key region cannot be found in data table");
    EXPECT_EQ(thrown_text([&] { data_sort(data, table({{"Region"}})); }),
              "keys must have two columns, one for variable names and the other for values of sorting order");
}

TEST_F(DataFunctions, SortFileInPlaceAndToAnotherFile) {
    const std::string file = write("s.csv", "k,v\r\n3,c\r\n1,a\r\n2,b\r\n");
    // With no output given the file is sorted in place; CRLF lines come back as LF, with no line
    // end after the last one.
    EXPECT_EQ(cells(sort_file(file, table({{"k", -1.0}}), left_out, left_out)), cells(table({{"Sorted data is saved to " + file}})));
    EXPECT_EQ(read(file), "k,v\n3,c\n2,b\n1,a");
    const std::string out = path("out.csv");
    // Naming an output file writes there and leaves the source as it was.
    EXPECT_EQ(cells(sort_file(file, table({{"v", 1.0}}), cell(out), left_out)), cells(table({{"Sorted data is saved to " + out}})));
    EXPECT_EQ(read(out), "k,v\n1,a\n2,b\n3,c");
    EXPECT_EQ(read(file), "k,v\n3,c\n2,b\n1,a");
    EXPECT_EQ(thrown_text([&] { sort_file(file, table({{"K", 1.0}}), left_out, left_out); }),
              "key K cannot be found in data file");
    // A number as the output name is refused with the one-cell message.
    EXPECT_EQ(thrown_text([&] { sort_file(file, table({{"k", 1.0}}), cell(3.0), left_out); }),
              "outfilename must be in one cell");
}
