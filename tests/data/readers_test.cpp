// The readers of named variables: values, flags and masks, the shared messages, short and
// long lines, files without data and files without any line.
#include <cmath>
#include <fstream>

#include "data/numeric_readers.h"
#include "data/table_reader.h"
#include "data/text_readers.h"
#include "data/xyw_readers.h"
#include "temp_folder.h"

using namespace velquor;

using Strings = std::vector<std::string>;
using Numbers = std::vector<double>;
using Flags = std::vector<bool>;

// Fixture whose sample() file serves several tests. Its header names carry blanks, so which
// spelling each reader accepts shows whether it trims names.
class Readers : public TempFolder {
protected:
    // x, y, w with a NA, a trailing blank, a leading blank and CRLF line ends.
    std::string sample() {
        return write("sample.csv",
                     " x1 , x2 ,y,w\r\n"
                     "1,2,3,1\r\n"
                     "NA,5, 6,2\r\n"
                     "7,12 ,9,0.5,extra\r\n");
    }
};

TEST_F(Readers, XywEveryFieldByAtof) {
    row_matrix x;
    Numbers y, w;
    // The x columns come back in the order the names are given, so {"x2","x1"} puts 2 before 1.
    // Fields convert as atof would: NA gives 0, " 6" gives 6 and "12 " gives 12, and the CR before
    // each line end does not stop the weight from reading. The names match the blank-padded
    // header.
    read_file_xyw(sample(), ',', {"x2", "x1"}, "y", "w", false, x, y, w);
    EXPECT_EQ(x, (row_matrix{{2, 1}, {5, 0}, {12, 7}}));
    EXPECT_EQ(y, (Numbers{3, 6, 9}));
    EXPECT_EQ(w, (Numbers{1, 2, 0.5}));
    // With the boolean true the weight name need not exist: "weight" is not in the header, yet
    // nothing is thrown and every weight is 1.
    read_file_xyw(sample(), ',', {"x1"}, "y", "weight", true, x, y, w);
    EXPECT_EQ(w, (Numbers{1, 1, 1}));
}

TEST_F(Readers, XywMaskedLeavesZeroUnderFalseFlag) {
    masked_xyw m = read_file_xyw_masked(sample(), ',', {"x1", "x2"}, "y", "w", false);
    EXPECT_EQ(m.x, (row_matrix{{1, 2}, {0, 5}, {7, 0}}));
    EXPECT_EQ(m.x_mask, (bool_matrix{{true, true}, {false, true}, {true, false}}));
    EXPECT_EQ(m.y, (Numbers{3, 6, 9}));
    EXPECT_EQ(m.y_mask, (Flags{true, true, true}));
    EXPECT_EQ(m.w_mask, (Flags{true, true, true}));
    // Here too the true boolean fills w with 1 and marks every weight present.
    m = read_file_xyw_masked(sample(), ',', {"x1"}, "y", "weight", true);
    EXPECT_EQ(m.w, (Numbers{1, 1, 1}));
    EXPECT_EQ(m.w_mask, (Flags{true, true, true}));
}

TEST_F(Readers, XywCompleteDropsLinesButCountsThem) {
    row_matrix x;
    Numbers y, w;
    read_file_xyw_complete(sample(), ',', {"x1", "x2"}, "y", "w", false, x, y, w);
    EXPECT_EQ(x, (row_matrix{{1, 2}}));
    EXPECT_EQ(y, (Numbers{3}));
    // The third line is too short although only one line was kept before it.
    const std::string file = write("c.csv", "x,y\n1,2\n3,\n5\n");
    EXPECT_EQ(thrown_text([&] { read_file_xyw_complete(file, ',', {"x"}, "y", "weight", true, x, y, w); }),
              "Error: data line 3 has 1 fields, which is less than expected in " + file);
}

TEST_F(Readers, XwAndXcatY) {
    row_matrix x;
    Numbers w, y;
    // read_file_xw selects only x and the weight, with the same atof conversion, so "12 " still
    // gives 12.
    read_file_xw(sample(), ',', {"x2"}, "w", false, x, w);
    EXPECT_EQ(x, (row_matrix{{2}, {5}, {12}}));
    EXPECT_EQ(w, (Numbers{1, 2, 0.5}));
    // The header is not trimmed: only " x1 " finds the first column.
    string_matrix cats;
    // Categorical fields are kept as raw text, NA and the trailing blank of "12 " included; only y
    // is converted to numbers.
    read_file_xcat_y(sample(), ',', {" x1 ", " x2 "}, "y", cats, y);
    EXPECT_EQ(cats, (string_matrix{{"1", "2"}, {"NA", "5"}, {"7", "12 "}}));
    EXPECT_EQ(y, (Numbers{3, 6, 9}));
    // Asking for the trimmed name fails here, the reverse of what the xyw readers accept.
    EXPECT_EQ(thrown_text([&] { read_file_xcat_y(sample(), ',', {"x1"}, "y", cats, y); }),
              "Error: cannot find the variable (x1) in data file");
}

TEST_F(Readers, MissingNamesAreReportedInMapOrder) {
    row_matrix x;
    Numbers y, w;
    const std::string file = sample();
    // Both "nope" and "Y" are missing, but the x names are checked first, so only "nope" is named.
    EXPECT_EQ(thrown_text([&] { read_file_xyw(file, ',', {"nope"}, "Y", "w", false, x, y, w); }),
              "Error: cannot find the variable (nope) in data file");
    // Once x is found, y is checked next. The lookup is case-sensitive, so "Y" does not match the
    // header's "y".
    EXPECT_EQ(thrown_text([&] { read_file_xyw(file, ',', {"x1"}, "Y", "w", false, x, y, w); }),
              "Error: cannot find the variable (Y) in data file");
    // The weight name is checked last and, with the boolean false, it must exist.
    EXPECT_EQ(thrown_text([&] { read_file_xyw(file, ',', {"x1"}, "y", "wt", false, x, y, w); }),
              "Error: cannot find the variable (wt) in data file");
    // A file that cannot be opened fails before any name is looked up.
    EXPECT_EQ(thrown_text([&] { read_file_x(path("none.csv"), ',', {"x1"}, x); }),
              "Error: cannot open file " + path("none.csv"));
}

TEST_F(Readers, BlankLineIsAShortLine) {
    const std::string file = write("b.csv", "a,b\n1,2\n\n3,4\n");
    row_matrix x;
    Flags flags;
    bool_matrix mask;
    // Column b is the second field, which the blank line lacks, so the plain reader stops with the
    // short-line message.
    EXPECT_EQ(thrown_text([&] { read_file_x(file, ',', {"b"}, x); }),
              "Error: data line 2 has 1 fields, which is less than expected in " + file);
    // Only the first column: the blank line reads as a non-number.
    read_file_x_flagged(file, ',', {"a"}, x, flags);
    EXPECT_EQ(x, (row_matrix{{1}, {0}, {3}}));
    EXPECT_EQ(flags, (Flags{true, false, true}));
    // A name may be given twice; each copy becomes its own column, and the blank line's mask is
    // false in both.
    read_file_x_masked(file, ',', {"a", "a"}, x, mask);
    EXPECT_EQ(mask, (bool_matrix{{true, true}, {false, false}, {true, true}}));
    std::vector<Numbers> columns;
    std::vector<int> missing;
    // The column reader keeps only values that read as numbers and counts the rest per column: 1
    // and 3 are kept, and one is missing.
    read_file_x_columns(file, ',', {"a"}, columns, missing);
    EXPECT_EQ(columns, (std::vector<Numbers>{{1, 3}}));
    EXPECT_EQ(missing, (std::vector<int>{1}));
}

TEST_F(Readers, FlagsAndMasksStoreAtofValues) {
    const std::string file = write("f.csv", "a,b\n12 ,x\n 4,5\n");
    row_matrix x;
    Flags flags;
    bool_matrix mask;
    read_file_x_flagged(file, ',', {"a", "b"}, x, flags);
    EXPECT_EQ(x, (row_matrix{{12, 0}, {4, 5}}));
    EXPECT_EQ(flags, (Flags{false, true}));
    read_file_x_masked(file, ',', {"a", "b"}, x, mask);
    EXPECT_EQ(x, (row_matrix{{12, 0}, {4, 5}}));
    EXPECT_EQ(mask, (bool_matrix{{false, false}, {true, true}}));
    std::vector<Numbers> columns;
    std::vector<int> missing;
    read_file_x_columns(file, ',', {"a", "b"}, columns, missing);
    EXPECT_EQ(columns, (std::vector<Numbers>{{4}, {5}}));
    EXPECT_EQ(missing, (std::vector<int>{1, 1}));
}

// Numbers read right up to the end of the reader's buffer: a line that outgrows it, and a last
// field without a line end, a CR before LF, and a field of eight digits.
TEST_F(Readers, NumbersAtTheEndOfTheBuffer) {
    // The 300000 zeros run ahead of 1.5 within a single field, and the value still reads as 1.5.
    const std::string file =
        write("long.csv", "a,b\n" + std::string(300000, '0') + "1.5,-2.25\r\n12345678,-.5e1\n7,0.0000001");
    row_matrix x;
    bool_matrix mask;
    read_file_x_masked(file, ',', {"a", "b"}, x, mask);
    // "-.5e1" reads as -5, and the last line, which has no line end, still gives 7 and 1e-7.
    EXPECT_EQ(x, (row_matrix{{1.5, -2.25}, {12345678, -5}, {7, 1e-7}}));
    EXPECT_EQ(mask, (bool_matrix{{true, true}, {true, true}, {true, true}}));
}

TEST_F(Readers, HeaderOnlyAndEmptyFiles) {
    const std::string header_only = write("h.csv", "a,b\n");
    const std::string empty = write("e.csv", "");
    // The outputs start non-empty so the test shows that each reader clears them when the file has
    // no data lines.
    row_matrix x{{9}};
    Flags flags{true};
    bool_matrix mask{{true}};
    read_file_x(header_only, ',', {"b"}, x);
    EXPECT_TRUE(x.empty());
    read_file_x_flagged(header_only, ',', {"b"}, x, flags);
    EXPECT_TRUE(flags.empty());
    read_file_x_masked(header_only, ',', {"b"}, x, mask);
    EXPECT_TRUE(mask.empty());
    std::vector<Numbers> columns;
    std::vector<int> missing;
    // With no data lines, each column counts 0 missing.
    read_file_x_columns(header_only, ',', {"a", "b"}, columns, missing);
    EXPECT_EQ(missing, (std::vector<int>{0, 0}));
    // An empty file has no header, so the name lookup fails.
    EXPECT_EQ(thrown_text([&] { read_file_x(empty, ',', {"a"}, x); }),
              "Error: cannot find the variable (a) in data file");
    Strings names;
    // read_file_all_flagged accepts an empty file and returns nothing, without an error.
    read_file_all_flagged(empty, ',', names, x, flags);
    EXPECT_TRUE(names.empty() && x.empty() && flags.empty());
    read_file_all_flagged(header_only, ',', names, x, flags);
    EXPECT_EQ(names, (Strings{"a", "b"}));
    EXPECT_TRUE(x.empty());
}

TEST_F(Readers, AllFlaggedTakesTheFirstLineWidth) {
    const std::string file = write("a.csv", " a ,b\n1,2,3\n4\n5,x,6,7\n");
    Strings names;
    row_matrix x;
    Flags flags;
    // The row width comes from the first data line, 3 fields, not from the 2-name header. "4" is
    // padded with zeros and flagged false, while "5,x,6,7" is cut to three fields with x read as 0
    // and a false flag. Names keep their blanks.
    read_file_all_flagged(file, ',', names, x, flags);
    EXPECT_EQ(names, (Strings{" a ", "b"}));
    EXPECT_EQ(x, (row_matrix{{1, 2, 3}, {4, 0, 0}, {5, 0, 6}}));
    EXPECT_EQ(flags, (Flags{true, false, false}));
}

TEST_F(Readers, NumericTable) {
    Strings labels;
    std::vector<Numbers> rows;
    // Every line, the header included, gives a label from its first field and numbers from the
    // rest. Rows may therefore differ in length, and "b" gives an empty row.
    read_file_numeric_table(write("n.csv", "id,1,2\na,3,4,5\nb"), ',', labels, rows);
    EXPECT_EQ(labels, (Strings{"id", "a", "b"}));
    EXPECT_EQ(rows, (std::vector<Numbers>{{1, 2}, {3, 4, 5}, {}}));
}

TEST(FindVariables, PicksNamedColumns) {
    row_matrix x{{1, 2, 3}, {4, 5, 6}};
    // Columns are picked by name from an in-memory set, in the order asked and with repeats
    // allowed; the result replaces x, which is also the input.
    find_variables_in_data_set({"c", "a", "c"}, {"a", "b", "c"}, x);
    EXPECT_EQ(x, (row_matrix{{3, 1, 3}, {6, 4, 6}}));
    // The message says data set rather than data file, which tells in-memory lookups apart from
    // file reads.
    EXPECT_EQ(thrown_text([&] { find_variables_in_data_set({"d"}, {"a"}, x); }),
              "Error: cannot find the variable (d) in data set");
}

TEST_F(Readers, TextColumns) {
    const std::string file = write("t.csv", "a,b\n x ,1\n   ,2\ny\t,\n");
    std::vector<Strings> columns;
    std::vector<int> missing;
    // Columns follow the order of the names. Trailing blanks and tabs are cut but a leading blank
    // is kept, as in " x". A field that is empty or all blanks counts as missing and is left out
    // of its column.
    read_file_text_columns(file, ',', {"b", "a"}, columns, missing);
    EXPECT_EQ(columns, (std::vector<Strings>{{"1", "2"}, {" x", "y"}}));
    EXPECT_EQ(missing, (std::vector<int>{1, 1}));
}

TEST_F(Readers, TextRows) {
    const std::string file = write("r.csv", "a,b,c\n1,2,3\n4,5,6,7,8\n9, 10 ,11\n");
    Strings names;
    string_matrix rows;
    // With no names given, every column is read and the width is that of the widest line, 5. The
    // header then gets empty names and shorter rows get empty fields. 2147483647 lifts the row
    // limit, and fields are not trimmed, as " 10 " shows.
    read_file_text_rows(file, ',', names, rows, 2147483647);
    EXPECT_EQ(names, (Strings{"a", "b", "c", "", ""}));
    EXPECT_EQ(rows, (string_matrix{{"1", "2", "3", "", ""}, {"4", "5", "6", "7", "8"}, {"9", " 10 ", "11", "", ""}}));
    names = {"c", "b"};
    // The given names select and order the columns, and the last argument caps the rows read, here
    // at 2.
    read_file_text_rows(file, ',', names, rows, 2);
    EXPECT_EQ(rows, (string_matrix{{"3", "2"}, {"6", "5"}}));
    // A limit of 0 reads no rows.
    read_file_text_rows(file, ',', names, rows, 0);
    EXPECT_TRUE(rows.empty());
    const std::string short_file = write("s.csv", "a,b\n1,2\n3\n");
    names = {"b"};
    // A selected column that a line lacks still stops the read.
    EXPECT_EQ(thrown_text([&] { read_file_text_rows(short_file, ',', names, rows, 10); }),
              "Error: data line 2 has 1 fields, which is less than expected in " + short_file);
}

TEST_F(Readers, MixedTable) {
    const std::string file = write("m.csv", "id, cls ,x,note\n 12 ,a,abc,\n2,b ,5,z\n");
    Strings names;
    mixedTable table;
    // Each column's kind is N or C, and its position is its index within the numeric or the text
    // block. So cls, x and note are 0, 1 and 2 among the texts, while id is 0 among the numbers.
    // Names and text fields are trimmed, as "cls" and "b" show, and " 12 " still reads as 12.
    read_file_mixed_table(file, ',', names, table);
    EXPECT_EQ(names, (Strings{"id", "cls", "x", "note"}));
    EXPECT_EQ(table.column_kinds, "NCCC");
    EXPECT_EQ(table.column_positions, (std::vector<int>{0, 0, 1, 2}));
    EXPECT_EQ(table.row_count, 2);
    EXPECT_EQ(table.numeric_block, (row_matrix{{12}, {2}}));
    EXPECT_EQ(table.text_block, (string_matrix{{"a", "abc", ""}, {"b", "5", "z"}}));

    names = {"x", "id"};
    mixedTable picked;
    // A column's kind comes from its first data line. id starts with 5, so it is numeric and the
    // later "abc" reads as 0. The selected columns come in the order named, x and then id.
    read_file_mixed_table(write("n.csv", "id,x\n5,1\nabc,2\n"), ',', names, picked);
    EXPECT_EQ(picked.column_kinds, "NN");
    EXPECT_EQ(picked.numeric_block, (row_matrix{{1, 5}, {2, 0}}));

    const std::string ragged = write("r.csv", "a,b\n1,2\n3,4,\n");
    names.clear();
    // Every line must have as many fields as the header, and a trailing comma makes a third, empty
    // field.
    EXPECT_EQ(thrown_text([&] { read_file_mixed_table(ragged, ',', names, table); }),
              "Error: data line 2 (3 fields) must have the same size as head (2 fields)");
    names = {"a"};
    // The check counts all header fields even when only "a" is selected.
    EXPECT_EQ(thrown_text([&] { read_file_mixed_table(write("f.csv", "a,b\n1\n"), ',', names, table); }),
              "Error: data line 1 (1 fields) must have the same size as head (2 fields)");

    // A header without data lines gives character columns and no rows.
    names.clear();
    mixedTable none;
    read_file_mixed_table(write("h.csv", "a,b\n"), ',', names, none);
    EXPECT_EQ(none.column_kinds, "CC");
    EXPECT_EQ(none.row_count, 0);
}

// Every counted reader parses through table_reader: a file that holds more lines on the
// second reading than on the first stops the parse with a message, never a write past the
// counted rows.
TEST_F(Readers, FileThatChangesBetweenPasses) {
    const std::string file = write("g.csv", "a\n1\n2\n");
    const std::string message = "Error: data file " + file + " changed while it was being read";
    {
        table_reader t(file, ',');
        // The reader counts the data lines, here 2, and rewinds; the append then adds a third line
        // that the count does not cover.
        const std::int64_t counted = t.count_and_rewind();
        std::ofstream(file, std::ios::app) << "3\n";
        // expect_within throws once the reader reaches a line past the counted total, which here
        // is the third line.
        EXPECT_EQ(thrown_text([&] {
                      while (t.next()) t.expect_within(counted);
                  }),
                  message);
    }
}
