// Line reading, splitting, the delimiter argument and the header readers.
#include <string>
#include <vector>

#include "data/delimited_file.h"
#include "data/file_arguments.h"
#include "data/line_reader.h"
#include "temp_folder.h"

using namespace velquor;

using Strings = std::vector<std::string>;

TEST(SplitLine, FieldRulesOfEachDelimiter) {
    struct Case {
        std::string line;
        char delimiter;
        Strings fields;
    };
    // The comma, tab and semicolon keep empty fields, while the blank drops them; a delimiter that
    // never occurs gives the whole line as one field.
    const std::vector<Case> cases = {
        {",a,,b,", ',', {"", "a", "", "b", ""}},
        {"", ',', {""}},
        {"a,b\n\n", ',', {"a", "b"}},            // every line feed at the end is cut
        {"a\r,b\r", ',', {"a\r", "b\r"}},        // carriage returns are characters
        {"  a   b  ", ' ', {"a", "b"}},          // blanks collapse, none at the ends
        {"a\tb", ' ', {"a\tb"}},                 // a tab is a character under the blank
        {"a\tb\t\tc", '\t', {"a", "b", "", "c"}},
        {"x;y", ';', {"x", "y"}},
        {"x;y", ',', {"x;y"}},
    };
    // The line is shown in brackets so that leading and trailing blanks are visible in a failure.
    for (const Case& c : cases) EXPECT_EQ(split_line(c.line, c.delimiter), c.fields) << "[" << c.line << "]";
}

TEST(SplitLine, BlankDelimiterOnBlankLineFails) {
    // A blank delimiter on a line with no field at all throws std::out_of_range instead of
    // returning an empty list.
    EXPECT_THROW(split_line("", ' '), std::out_of_range);
    EXPECT_THROW(split_line("   \n", ' '), std::out_of_range);
}

TEST(SplitLine, AtMost100000Fields) {
    std::string line;
    // Fields run from 0 to 100000, which is 100001 of them; only the first 100000 are kept, so the
    // last one kept is "99999".
    for (int i = 0; i < 100001; ++i) line += std::to_string(i) + ",";
    line.pop_back();
    Strings fields = split_line(line, ',');
    ASSERT_EQ(fields.size(), 100000u);
    EXPECT_EQ(fields.back(), "99999");
}

TEST(ParseDelimiter, ArgumentForms) {
    struct Case {
        CellMatrix argument;
        char delimiter;
    };
    // An omitted argument is the comma; "tab", "t" and backslash forms in any case are the tab,
    // any text starting with s or \s is the blank, "Tab" without a backslash gives its first
    // character 'T', and "\\x" gives the backslash.
    const std::vector<Case> cases = {
        {CellMatrix(1, 1), ','},
        {CellMatrix(CellValue(";")), ';'},
        {CellMatrix(CellValue("tab")), '\t'},
        {CellMatrix(CellValue("t")), '\t'},
        {CellMatrix(CellValue(std::u16string(u"t"))), '\t'},
        {CellMatrix(CellValue("\\TAB")), '\t'},
        {CellMatrix(CellValue("\\t")), '\t'},
        {CellMatrix(CellValue("\\Tab")), '\t'},
        {CellMatrix(CellValue("space")), ' '},
        {CellMatrix(CellValue("s")), ' '},
        {CellMatrix(CellValue("\\S")), ' '},
        {CellMatrix(CellValue("\\space")), ' '},
        {CellMatrix(CellValue("semicolon")), ' '},  // every text starting with s is the blank
        {CellMatrix(CellValue("Tab")), 'T'},
        {CellMatrix(CellValue("\\x")), '\\'},
        {CellMatrix(CellValue("|")), '|'},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_delimiter(c.argument), c.delimiter);
}

TEST(ParseDelimiter, RefusedArguments) {
    // A number, an empty text, a boolean, an error and a two-cell table are all refused with the
    // same message.
    for (const CellMatrix& bad : {CellMatrix(CellValue(9.0)), CellMatrix(CellValue("")), CellMatrix(CellValue(true)),
                                  CellMatrix(CellValue(CellError{42})), CellMatrix(1, 2)})
        EXPECT_EQ(thrown_text([&] { parse_delimiter(bad); }), "delimiter must be a char");
}

class LineReading : public TempFolder {};

TEST_F(LineReading, LinesOfEveryEnding) {
    // CRLF and LF lines, a lone CR kept, a long line across the first buffer, no final line end.
    const std::string long_line(200000, 'x');
    const std::string file = write("lines.txt", "a,b\r\nc\rd\n\n" + long_line + "\r\nlast");
    line_reader reader;
    ASSERT_TRUE(reader.open(file));
    std::vector<std::string> lines;
    // Each line is copied into a std::string before the next read, since a string_view does not
    // own its characters.
    std::string_view line;
    while (reader.read_line(line)) lines.emplace_back(line);
    // Every CRLF or LF ending comes back as one LF, the lone CR stays inside its line, and the
    // unterminated last line has no LF.
    const Strings expected = {"a,b\n", "c\rd\n", "\n", long_line + "\n", "last"};
    EXPECT_EQ(lines, expected);
}

TEST_F(LineReading, FinalLineEndAddsNoLine) {
    line_reader reader;
    ASSERT_TRUE(reader.open(write("a.txt", "h\n1\n2\n")));
    // The header counts too: three LF-ended lines give 3, and the final LF adds no empty fourth
    // line.
    EXPECT_EQ(reader.count_remaining_lines(), 3);
    // The same reader is opened again on another file; an empty file has no lines.
    ASSERT_TRUE(reader.open(write("b.txt", "")));
    EXPECT_EQ(reader.count_remaining_lines(), 0);
}

class HeaderReaders : public TempFolder {};

TEST_F(HeaderReaders, TrimmedNames) {
    // Blanks and the tab around each name are trimmed, and all three header readers return the
    // same names.
    const std::string file = write("h.csv", " id , name\t,score\r\n1,2,3\r\n");
    const Strings expected = {"id", "name", "score"};
    EXPECT_EQ(list_file_variables(file, ','), expected);
    EXPECT_EQ(get_file_variable_names(file.c_str(), ','), expected);
    Strings names;
    read_header(file.c_str(), ',', names);
    EXPECT_EQ(names, expected);
    // An empty name between two commas is kept.
    EXPECT_EQ(list_file_variables(write("e.csv", "a,,b\n"), ','), (Strings{"a", "", "b"}));
    // A tab-separated header read with the comma is one name.
    EXPECT_EQ(list_file_variables(write("t.csv", "a\tb \n"), ','), (Strings{"a\tb"}));
}

TEST_F(HeaderReaders, RecordCounts) {
    struct Case {
        std::string bytes;
        std::int64_t records;
    };
    const std::vector<Case> cases = {
        {"h\n1\n2\n\nlast", 4}, {"h\n1\n2\n3\n", 3}, {"h\n1\n2\n3\n\n", 4}, {"h\n1\n2\n3", 3},
        {"h\r\n1\r\n2\r\n", 2}, {"h\n", 0},          {"h", 0},              {"", 0},
    };
    for (const Case& c : cases) {
        std::int64_t records = -1;
        read_file_info(write("c.csv", c.bytes), ',', records);
        EXPECT_EQ(records, c.records) << c.bytes;
    }
    std::int64_t records = -1;
    // An empty file yields no names and no failure.
    EXPECT_TRUE(read_file_info(write("none.csv", ""), ',', records).empty());
}

TEST_F(HeaderReaders, ColumnTypes) {
    // N marks a first-data-line field that reads as a number after trimming (" 2.5 "); text, an
    // empty field and "12abc" are C.
    EXPECT_EQ(read_column_types(write("a.csv", "a,b,c,d,e\n1, x , 2.5 ,,12abc\n"), ','), "NCNCC");
    EXPECT_EQ(read_column_types(write("b.csv", "a,b\n"), ','), "CC");
    EXPECT_EQ(read_column_types(write("c.csv", "1,b\n"), ','), "NC");  // the header typed
    // With a header only, that line is typed instead; with no line at all the result is empty.
    EXPECT_EQ(read_column_types(write("d.csv", ""), ','), "");
    // Under the blank delimiter the leading blank and the run of three are skipped, giving two
    // fields, 3 and x.
    EXPECT_EQ(read_column_types(write("e.csv", "a b\r\n 3   x\r\n"), ' '), "NC");
}

TEST_F(HeaderReaders, MissingFile) {
    const std::string missing = path("no-such.csv");
    const std::string message = "Error: cannot open file " + missing;
    std::int64_t records;
    Strings names;
    EXPECT_EQ(thrown_text([&] { list_file_variables(missing, ','); }), message);
    EXPECT_EQ(thrown_text([&] { get_file_variable_names(missing.c_str(), ','); }), message);
    EXPECT_EQ(thrown_text([&] { read_header(missing.c_str(), ',', names); }), message);
    EXPECT_EQ(thrown_text([&] { read_file_info(missing, ',', records); }), message);
    EXPECT_EQ(thrown_text([&] { read_column_types(missing, ','); }), message);
    // A folder is no data file, even where the system would open it.
    EXPECT_EQ(thrown_text([&] { list_file_variables(folder_.string(), ','); }),
              "Error: cannot open file " + folder_.string());
    EXPECT_EQ(thrown_text([&] { read_file_info(folder_.string(), ',', records); }),
              "Error: cannot open file " + folder_.string());
}

#ifdef __linux__
// A file that opens but cannot be read (this one fails every read at offset 0) is a failure,
// never an empty file.
TEST(ReadError, IsReportedNotAnEmptyFile) {
    std::int64_t records = 0;
    // An unreadable file gets its own "cannot read" message, distinct from "cannot open".
    EXPECT_EQ(thrown_text([&] { read_file_info("/proc/self/mem", ',', records); }),
              "Error: cannot read file /proc/self/mem");
}
#endif
