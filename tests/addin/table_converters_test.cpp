/*
 * Tests the converters that turn a range with a header into variable names and a row-major table
 * of numbers. They cover how headers are trimmed and checked and how leniently body cells read
 * (text by its numeric prefix, empty as 0, TRUE as 1). They also cover the presence and
 * complete-row masks, transposed and auto-detected orientation, and header detection. The last
 * test reads an Excel array in place without building cells.
 */
#include "addin/table_converters.h"

#include <gtest/gtest.h>

#include "addin/mixed_tables.h"
#include "addin/vector_converters.h"
#include "platform/xlcall.h"
#include "range_builder.h"

using namespace velquor;

namespace {

using S = std::vector<std::string>;
using B = std::vector<bool>;
// Whole expected messages: a change of wording in the library fails these tests.
const char* const headers = "Headers for variable names must be strings";
const char* const empty_table = "Input data table is empty";

TEST(RangeToTable, AnyHeaderKindLenientBody) {
    S names;
    row_matrix m;
    // Here any cell kind can name a variable, so the number 5 becomes "5" and " Age " is trimmed;
    // body cells never fail, so "2x" reads as 2, the empty cell as 0 and TRUE as 1.
    range_to_table(range_of({{5, " Age "}, {1, "2x"}, {E, true}}), names, m);
    EXPECT_EQ(names, (S{"5", "Age"}));
    EXPECT_EQ(m, (row_matrix{{1, 2}, {0, 1}}));
    // No duplicate or empty-name checks.
    range_to_table(range_of({{"x", "x", "  "}, {1, 2, 3}}), names, m);
    EXPECT_EQ(names, (S{"x", "x", ""}));
    // A header row with no row under it is refused as an empty table.
    EXPECT_EQ(failure_of([&] { range_to_table(range_of({{"a", "b"}}), names, m); }), empty_table);
}

TEST(MaskedTables, HeaderTextsRequiredBeforeSizeTest) {
    S names;
    row_matrix m;
    bool_matrix present;
    B complete;
    // A header failure comes before the empty-table failure.
    EXPECT_EQ(failure_of([&] { range_to_table_with_mask(range_of({{5, "Age"}}), names, m, present); }), headers);
    // An empty header cell fails as a non-text header, just as the number 5 does above.
    EXPECT_EQ(failure_of([&] { range_to_table_row_mask(range_of({{"a", E}}), names, m, complete); }), headers);
    EXPECT_EQ(failure_of([&] { range_to_table_row_mask(range_of({{"a", "b"}}), names, m, complete); }),
              empty_table);

    // present marks the cells that were numbers; the empty cell and the text "w" both read as 0
    // but are marked absent.
    range_to_table_with_mask(range_of({{"a", "b"}, {1, E}, {"w", 4}}), names, m, present);
    EXPECT_EQ(m, (row_matrix{{1, 0}, {0, 4}}));
    EXPECT_EQ(present, (bool_matrix{{true, false}, {false, true}}));

    // complete is true only for a row whose every cell is a number, so the text "7" reads as 7 and
    // still makes its row incomplete.
    range_to_table_row_mask(range_of({{"a", "b", "c"}, {1, E, 3}, {4, 5, 6}, {"7", 8, 9}}), names, m, complete);
    EXPECT_EQ(m, (row_matrix{{1, 0, 3}, {4, 5, 6}, {7, 8, 9}}));
    EXPECT_EQ(complete, (B{false, true, false}));
}

TEST(MaskedTables, TransposedOrientation) {
    S names;
    row_matrix m;
    B complete;
    // Each row is one variable, with its trimmed name first and its observations after it, so this
    // 2x3 range gives two observations of two variables; the empty cell makes observation 2
    // incomplete.
    range_to_table_transposed_row_mask(range_of({{" a", 1, 2}, {"b", 3, E}}), names, m, complete);
    EXPECT_EQ(names, (S{"a", "b"}));
    EXPECT_EQ(m, (row_matrix{{1, 3}, {2, 0}}));
    EXPECT_EQ(complete, (B{true, false}));
    EXPECT_EQ(failure_of([&] { range_to_table_transposed_row_mask(range_of({{"a"}, {"b"}}), names, m, complete); }),
              empty_table);
    // The number 2 in the name column fails the header check.
    EXPECT_EQ(failure_of([&] { range_to_table_transposed_row_mask(range_of({{"a", 1}, {2, 3}}), names, m, complete); }),
              headers);
}

TEST(MaskedTables, AnyOrientationPrefersRows) {
    S names;
    row_matrix m;
    B complete;
    // Row 0 holds a number: variables lie in rows.
    range_to_table_any_orientation(range_of({{"x", 1}, {"y", 2}, {"z", 3}}), names, m, complete);
    EXPECT_EQ(names, (S{"x", "y", "z"}));
    EXPECT_EQ(m, (row_matrix{{1, 2, 3}}));
    // Row 0 and column 0 all texts: the row reading wins.
    range_to_table_any_orientation(range_of({{"x", "y"}, {"a", 2}}), names, m, complete);
    EXPECT_EQ(names, (S{"x", "y"}));
    EXPECT_EQ(m, (row_matrix{{0, 2}}));
    // Observation 1 is incomplete because "a" is text.
    EXPECT_EQ(complete, B{false});
    // With numbers in both row 0 and column 0, neither reading has text headers.
    EXPECT_EQ(failure_of([&] { range_to_table_any_orientation(range_of({{1, "a"}, {2, 3}}), names, m, complete); }),
              headers);
}

TEST(HeaderRow, NamesAndDetection) {
    S names;
    range_header_names(range_of({{" a ", 2, E}}), names);
    EXPECT_EQ(names, (S{"a", "2", ""}));
    // A range with columns but no rows is refused as empty, although the header cells may be of
    // any kind.
    EXPECT_EQ(failure_of([&] { range_header_names(CellMatrix(0, 2), names); }), empty_table);
    struct Case {
        CellMatrix range;
        int expected;
    } cases[] = {
        {range_of({{1, 2}, {"a", "b"}}), 0},
        {range_of({{"a", "b"}, {1, 2}}), 1},
        {range_of({{"a", E}}), 2},
        {range_of({{1, E}}), 2},
        {range_of({{"a", true}}), 2},
        {range_of({{std::u16string(u"w")}}), 1},
    };
    // By these cases, 1 comes when row 0 is all text (a UTF-16 text counts), 0 when it is all
    // numbers, and 2 when it mixes kinds or holds an empty or boolean cell.
    for (const auto& c : cases) EXPECT_EQ(detect_header(c.range), c.expected);
    EXPECT_EQ(failure_of([] { detect_header(CellMatrix(0, 3)); }), empty_table);
}

TEST(IsNumericColumn, NumberTestBelowHeader) {
    // Below row 0 a cell passes as a number or as a text that reads wholly as one; leading blanks
    // are allowed, trailing ones fail, and so do empty and boolean cells.
    EXPECT_TRUE(is_numeric_column(range_of({{"h"}, {1}, {"2.5"}, {" 3"}}), 0));
    EXPECT_FALSE(is_numeric_column(range_of({{"h"}, {1}, {"3 "}}), 0));
    EXPECT_FALSE(is_numeric_column(range_of({{"h"}, {E}}), 0));
    EXPECT_FALSE(is_numeric_column(range_of({{"h"}, {true}}), 0));
    // A column with only its header passes.
    EXPECT_TRUE(is_numeric_column(range_of({{"h", "word"}}), 1));
    // No cell outside the range is read (the next row's first cell would be a word here).
    CellMatrix three_by_two = range_of({{"a", "b"}, {1, 2}, {"word", 3}});
    EXPECT_TRUE(is_numeric_column(three_by_two, 2));
    // Column indices outside the range, past the end or negative, give true as columns with no
    // cells.
    EXPECT_TRUE(is_numeric_column(three_by_two, -1));
}

// A range as Excel hands it over is read in place: the numeric converters give the values of
// its cells without making them (making them costs 40 bytes and tens of nanoseconds a cell).
TEST(ExcelArrays, NumericConvertersReadWithoutMakingCells) {
    // Excel strings carry their length in the first character, so a is the two characters "a " and
    // b is the one character "b".
    std::u16string a = u"\x02" u"a ", b = u"\x01" u"b", three = u"\x01" u"3";
    XLOPER12 e[8] = {};
    e[0].xltype = xltypeStr, e[0].val.str = a.data();
    e[1].xltype = xltypeStr, e[1].val.str = b.data();
    e[2].xltype = xltypeInt, e[2].val.w = 1;
    e[3].xltype = xltypeNum, e[3].val.num = 2.5;
    e[4].xltype = xltypeStr, e[4].val.str = three.data();
    e[5].xltype = xltypeNum, e[5].val.num = 4;
    e[6].xltype = xltypeBool, e[6].val.xbool = 1;
    e[7].xltype = xltypeNil;
    // The eight cells fill the 4x2 range row by row: the headers "a " and "b", then 1 and 2.5,
    // then "3" and 4, then TRUE and an empty cell.
    const CellMatrix range = CellMatrix::FromExcelArray(e, 4, 2);

    std::vector<std::string> names;
    row_matrix values;
    std::vector<bool> complete;
    range_to_table_row_mask(range, names, values, complete);
    EXPECT_EQ(names, (S{"a", "b"}));
    EXPECT_EQ(values, (row_matrix{{1, 2.5}, {3, 4}, {1, 0}}));
    // Row 2 is incomplete because "3" is text; row 3 is incomplete because of TRUE and the empty
    // cell.
    EXPECT_EQ(complete, (B{true, false, false}));

    std::vector<std::vector<double>> columns;
    std::vector<int> missing;
    // Each column keeps only its number cells and counts the rest: column a keeps 1 and drops "3"
    // and TRUE, and column b keeps 2.5 and 4 and drops the empty cell.
    range_to_numeric_columns(range, names, columns, missing);
    EXPECT_EQ(columns, (row_matrix{{1}, {2.5, 4}}));
    EXPECT_EQ(missing, (std::vector<int>{2, 1}));

    std::string name;
    std::vector<double> column;
    std::vector<bool> present;
    range_to_named_vector_masked(CellMatrix::FromExcelArray(e, 1, 2), name, column, present);
    EXPECT_EQ(name, "a");
    EXPECT_EQ(column, (std::vector<double>{0}));  // the text "b" reads as 0
    column_to_named_vector(range, 1, name, column);
    EXPECT_EQ(column, (std::vector<double>{2.5, 4, 0}));
    // From e+2 the 1x2 array holds just the numbers 1 and 2.5, with no header.
    EXPECT_EQ(range_to_matrix(CellMatrix::FromExcelArray(e + 2, 1, 2)), (row_matrix{{1, 2.5}}));
    // range_to_matrix reads strictly, so the header texts fail it.
    EXPECT_EQ(failure_of([&] { range_to_matrix(range); }), "non number cell asked to be a number");

    // Still null after every read above: no cell objects were built.
    EXPECT_EQ(range.CellsIfMade(), nullptr);
}

}  // namespace
