// Reading references and formulas, and fitting a result to an array formula's range.
#include <gtest/gtest.h>

#include "platform/xlcall.h"
#include "sheet/evaluator.h"
#include "sheet/formula.h"
#include "sheet/references.h"

using namespace velquor::host;
using namespace velquor::host::sheet;

TEST(SheetReferences, ColumnNamesRoundTheAlphabet) {
    // Columns are numbered in base 26 with no zero digit: 25 is Z, 26 is AA, 701 (26 + 26*26 - 1)
    // is ZZ, and 16383 is XFD, the last column.
    EXPECT_EQ(column_name(0), "A");
    EXPECT_EQ(column_name(25), "Z");
    EXPECT_EQ(column_name(26), "AA");
    EXPECT_EQ(column_name(701), "ZZ");
    EXPECT_EQ(column_name(702), "AAA");
    EXPECT_EQ(column_name(16383), "XFD");
    // Row and column are zero-based, but the printed row is one-based.
    EXPECT_EQ(cell_name(1048575, 2), "C1048576");
}

TEST(SheetReferences, Areas) {
    struct Case {
        const char* text;
        std::size_t r0, c0, r1, c1;
        bool whole;
    };
    // Reversed corners are put in order ("C20:A1" gives rows 0 to 19 and columns 0 to 2). '$' is
    // ignored and letters may be lowercase. Whole columns span all 1048576 rows.
    const Case good[] = {
        {"A1", 0, 0, 0, 0, false},          {"$b$2", 1, 1, 1, 1, false},
        {"C20:A1", 0, 0, 19, 2, false},     {"XFD1048576", 1048575, 16383, 1048575, 16383, false},
        {"A:C", 0, 0, 1048575, 2, true},    {"$D:$B", 0, 1, 1048575, 3, true},
    };
    for (const Case& c : good) {
        auto area = parse_area(c.text);
        ASSERT_TRUE(area) << c.text;
        EXPECT_EQ(area->first_row, c.r0) << c.text;
        EXPECT_EQ(area->first_column, c.c0) << c.text;
        EXPECT_EQ(area->last_row, c.r1) << c.text;
        EXPECT_EQ(area->last_column, c.c1) << c.text;
        EXPECT_EQ(area->whole_columns, c.whole) << c.text;
    }
    // Refused forms: a lone column, row 0, a leading zero, out-of-range columns and rows, mixed
    // cell and column ends, row ranges, trailing text, four letters and empty text.
    for (const char* bad : {"A", "A0", "A01", "XFE1", "A1048577", "A1:B", "A:B2", "1:3", "A1:", "A1 ", "AAAA1", ""})
        EXPECT_FALSE(parse_area(bad)) << bad;
}

TEST(SheetReferences, SheetNames) {
    // In a quoted sheet name a doubled quote stands for one quote.
    auto quoted = parse_reference("'it''s data.csv'!B2:C3");
    ASSERT_TRUE(quoted);
    EXPECT_EQ(quoted->sheet, "it's data.csv");
    EXPECT_EQ(quoted->area.last_column, 2u);
    auto plain = parse_reference("other.csv!A:A");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->sheet, "other.csv");
    EXPECT_TRUE(plain->area.whole_columns);
    // Refused forms: a quote without "!", an unclosed quote, an empty or absent name, a space in
    // an unquoted name, and no area.
    for (const char* bad : {"'x.csv'A1", "'x.csv!A1", "''!A1", "!A1", "a b.csv!A1", "x.csv!"})
        EXPECT_FALSE(parse_reference(bad)) << bad;
}

TEST(SheetFormulas, ArgumentForms) {
    // Spaces around the name and the arguments are ignored, and the literals are typed as on the
    // command line. An empty slot between commas is a missing argument.
    Formula f = parse_formula("= data_info ( A1:B2 , \"a, \"\"(b)\"\"\",, 2.5e1 ,TRUE, #n/a, {1,\"x\";2,3}, 'o.csv'!C:C )");
    EXPECT_EQ(f.function, "data_info");
    ASSERT_EQ(f.arguments.size(), 8u);
    EXPECT_TRUE(f.arguments[0].is_reference);
    EXPECT_EQ(f.arguments[1].literal.table, Table(Cell(std::string("a, \"(b)\""))));
    EXPECT_EQ(f.arguments[2].literal.kind, Argument::Kind::Missing);
    EXPECT_EQ(f.arguments[3].literal.table, Table(Cell(25.0)));
    EXPECT_EQ(f.arguments[4].literal.table, Table(Cell(true)));
    EXPECT_EQ(f.arguments[5].literal.table, Table(Cell(ErrorCode{xlerrNA})));
    EXPECT_EQ(f.arguments[6].literal.kind, Argument::Kind::Array);
    EXPECT_EQ(f.arguments[6].literal.table.rows, 2u);
    EXPECT_EQ(f.arguments[7].reference.sheet, "o.csv");
    EXPECT_FALSE(f.array_range);

    // Error literals are recognised in any case, while a quoted sheet may still be named like an
    // error.
    Formula errors = parse_formula("=f(#DIV/0!,#ref!,x.csv!A1,'#NUM!'!A1)");
    ASSERT_EQ(errors.arguments.size(), 4u);
    EXPECT_EQ(errors.arguments[0].literal.table, Table(Cell(ErrorCode{xlerrDiv0})));
    EXPECT_EQ(errors.arguments[1].literal.table, Table(Cell(ErrorCode{xlerrRef})));
    EXPECT_EQ(errors.arguments[2].reference.sheet, "x.csv");
    EXPECT_EQ(errors.arguments[3].reference.sheet, "#NUM!");

    EXPECT_TRUE(parse_formula("=version()").arguments.empty());
    // "=f(,)" gives two missing arguments, one on each side of the comma.
    EXPECT_EQ(parse_formula("=f(,)").arguments.size(), 2u);
    // The braces plus "@range" mark an array formula: D1:E20 spans 20 rows and 2 columns.
    Formula array = parse_formula("{=set_union(A1:A9,B1:B9)}@D1:E20");
    ASSERT_TRUE(array.array_range);
    EXPECT_EQ(array.array_range->rows(), 20u);
    EXPECT_EQ(array.array_range->columns(), 2u);
    EXPECT_EQ(array.arguments.size(), 2u);
}

TEST(SheetFormulas, FitCutsRepeatsOrPadsWithNotAvailable) {
    Table result(2, 2);
    result.at(0, 0) = 1.0;
    result.at(0, 1) = std::string("b");
    result.at(1, 0) = true;
    // Fitting 2x2 into 3x1 drops the second column, and the row past the result's end becomes
    // #N/A.
    Table padded = fit(result, 3, 1);
    ASSERT_EQ(padded.columns, 1u);
    EXPECT_EQ(padded.at(0, 0), Cell(1.0));
    EXPECT_EQ(padded.at(1, 0), Cell(true));
    EXPECT_EQ(padded.at(2, 0), Cell(ErrorCode{xlerrNA}));

    Table row(1, 2);
    row.at(0, 0) = 1.0;
    row.at(0, 1) = 2.0;
    // A one-row result is repeated down every row, while columns beyond its width get #N/A.
    Table repeated = fit(row, 2, 3);
    for (std::size_t r = 0; r < 2; ++r) {
        EXPECT_EQ(repeated.at(r, 0), Cell(1.0));
        EXPECT_EQ(repeated.at(r, 1), Cell(2.0));
        EXPECT_EQ(repeated.at(r, 2), Cell(ErrorCode{xlerrNA}));
    }
    // A single-cell result fills the whole range.
    Table single = fit(Table(Cell(std::string("failed"))), 2, 2);
    for (const Cell& cell : single.cells) EXPECT_EQ(cell, Cell(std::string("failed")));
}
