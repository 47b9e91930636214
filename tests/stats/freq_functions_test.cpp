// freq and freq_2d with their file twins, against tables counted by hand.
#include <gtest/gtest.h>

#include "cell_tables.h"
#include "stats/stats_functions.h"
#include "tests/data/temp_folder.h"

using namespace velquor;

// TempFolder supplies write(), which stores a file and returns its path for the file twins.
class FreqFunctions : public TempFolder {};

TEST_F(FreqFunctions, MissingRowOnlyWhenAskedAndPresent) {
    const CellMatrix data = table({{"x"}, {3.0}, {1.0}, {3.0}, {2.0}, {blank}});
    // Without includeMissing, the blank row is neither listed nor counted, so percents are
    // fractions of the 4 values present. Each table ends with an empty row, and padded brings
    // every expected row to the report's width of 5.
    EXPECT_EQ(cells(freq(data, left_out)),
              padded({{"Frequency tables"}, {}, {"x", "Freq", "Percent", "CumFreq", "CumPercent"},
                      {1.0, 1.0, 0.25, 1.0, 0.25}, {2.0, 1.0, 0.25, 2.0, 0.5}, {3.0, 2.0, 0.5, 4.0, 1.0}, {}},
                     5));
    // 1.9 is accepted and acts as 1, while 2.0 is rejected below. The Missing row comes last, and
    // every share is now over 5.
    EXPECT_EQ(cells(freq(data, one(1.9))),
              padded({{"Frequency tables"}, {}, {"x", "Freq", "Percent", "CumFreq", "CumPercent"},
                      {1.0, 1.0, 0.2, 1.0, 0.2}, {2.0, 1.0, 0.2, 2.0, 0.4}, {3.0, 2.0, 0.4, 4.0, 0.8},
                      {"Missing", 1.0, 0.2, 5.0, 1.0}, {}},
                     5));
    // A text or a boolean is rejected in the same way as 2.
    for (const CellValue& bad : {CellValue(2.0), CellValue("yes"), CellValue(true)})
        EXPECT_EQ(thrown_text([&] { freq(data, one(bad)); }), "Input includeMissing must be 0 or 1");
}

TEST_F(FreqFunctions, NumberTextsAndByteOrderedTexts) {
    // 0.1 + 0.2 passes through its 16-digit text "0.3" and counts with 0.3.
    const CellMatrix data = table({{"n", "t", "b"}, {0.1 + 0.2, 10.0, true}, {0.3, 9.0, "a  "}, {blank, "x", " a"}});
    // With missing values included, only n, the one column holding a blank, gets a Missing row.
    const cell_rows report = cells(freq(data, one(1.0)));
    const cell_rows expected = padded(
        {{"Frequency tables"}, {},
         {"n", "Freq", "Percent", "CumFreq", "CumPercent"}, {0.3, 2.0, 2.0 / 3, 2.0, 2.0 / 3},
         {"Missing", 1.0, 1.0 / 3, 3.0, 1.0}, {},
         {"t", "Freq", "Percent", "CumFreq", "CumPercent"}, {"10", 1.0, 1.0 / 3, 1.0, 1.0 / 3},
         {"9", 1.0, 1.0 / 3, 2.0, 2.0 / 3}, {"x", 1.0, 1.0 / 3, 3.0, 1.0}, {},
         {"b", "Freq", "Percent", "CumFreq", "CumPercent"}, {" a", 1.0, 1.0 / 3, 1.0, 1.0 / 3},
         {"TRUE", 1.0, 1.0 / 3, 2.0, 2.0 / 3}, {"a", 1.0, 1.0 / 3, 3.0, 1.0}, {}},
        5);
    EXPECT_EQ(report, expected);
}

TEST_F(FreqFunctions, FileTwinReadsNamedVariables) {
    // The empty field in column b is a missing value.
    const std::string file = write("d.csv", "a,b\n9,x\n10,\n9,y\n");
    // Tables come in the order of the names given, b before a. The missing b is left out, so b's
    // shares are over 2.
    EXPECT_EQ(cells(freq_from_file(file, table({{"b", "a"}}), left_out, left_out)),
              padded({{"Frequency tables"}, {}, {"b", "Freq", "Percent", "CumFreq", "CumPercent"},
                      {"x", 1.0, 0.5, 1.0, 0.5}, {"y", 1.0, 0.5, 2.0, 1.0}, {},
                      {"a", "Freq", "Percent", "CumFreq", "CumPercent"}, {9.0, 2.0, 2.0 / 3, 2.0, 2.0 / 3},
                      {10.0, 1.0, 1.0 / 3, 3.0, 1.0}, {}},
                     5));
    EXPECT_EQ(thrown_text([&] { freq_from_file(file, left_out, left_out, left_out); }),
              "Error: variable names (varNames) are missing");
    // A two-by-two block of names is rejected.
    EXPECT_EQ(thrown_text([&] { freq_from_file(file, table({{"a", "b"}, {"a", "b"}}), left_out, left_out); }),
              "Error: varNames must be in one row or one column");
}

TEST_F(FreqFunctions, TwoWayTableAndList) {
    const CellMatrix x1 = table({{"c"}, {"a"}, {"a"}, {"b"}}), x2 = table({{"n"}, {1.0}, {2.0}, {1.0}});
    // In TABLE form each level of x1 takes four rows, Freq, Pct, RowPct and ColPct, and only the
    // first names the level. RowPct and ColPct rows have no total cell, and the ColPct label
    // shares the header row with the x2 levels.
    EXPECT_EQ(cells(freq_2d(x1, x2, left_out, left_out)),
              padded({{"Frequency table of c by n"}, {"Freq"}, {"Pct"}, {"RowPct"},
                      {"ColPct", 1.0, 2.0, "Total"},
                      {"a", 1.0, 1.0, 2.0}, {blank, 1.0 / 3, 1.0 / 3, 2.0 / 3}, {blank, 0.5, 0.5}, {blank, 0.5, 1.0},
                      {"b", 1.0, 0.0, 1.0}, {blank, 1.0 / 3, 0.0, 1.0 / 3}, {blank, 1.0, 0.0}, {blank, 0.5, 0.0},
                      {"Total", 2.0, 1.0, 3.0}, {blank, 2.0 / 3, 1.0 / 3, 1.0}},
                     4));
    // LIST form has one row per pair that occurs, so (b, 2), with a zero count, is absent.
    // Cumulative figures run down the list.
    const cell_rows list = padded({{"Frequency table of c by n"}, {"c", "n", "Freq", "Percent", "CumFreq", "CumPercent"},
                                   {"a", 1.0, 1.0, 1.0 / 3, 1.0, 1.0 / 3}, {"a", 2.0, 1.0, 1.0 / 3, 2.0, 2.0 / 3},
                                   {"b", 1.0, 1.0, 1.0 / 3, 3.0, 1.0}},
                                  6);
    // The format text is matched ignoring case and surrounding spaces.
    EXPECT_EQ(cells(freq_2d(x1, x2, one(" list "), left_out)), list);
    const std::string file = write("d.csv", "n,c\n1,a\n2,a\n1,b\n");
    // The file has its columns in the order n, c, yet the result equals the list built from the
    // cells.
    EXPECT_EQ(cells(freq_2d_from_file(file, one("c"), one("n"), one("LIST"), left_out, left_out)), list);
}

TEST_F(FreqFunctions, TwoWayControlTextAndMessages) {
    const CellMatrix x1 = table({{"c"}, {"a"}, {"a"}, {"b"}}), x2 = table({{"n"}, {1.0}, {2.0}, {1.0}});
    // With control "nnnn", only the header row with the x2 levels and the Total row remain,
    // followed by the closing empty row.
    EXPECT_EQ(cells(freq_2d(x1, x2, left_out, one("nnnn"))),
              padded({{"Frequency table of c by n", 1.0, 2.0, "Total"}, {"Total", 2.0, 1.0, 3.0}, {}}, 4));
    // A two-letter control is accepted: the report has 12 rows, and row 3 still starts with
    // "ColPct".
    const cell_rows yn = cells(freq_2d(x1, x2, one("Table"), one("YN")));
    EXPECT_EQ(yn.size(), 3u * 3 + 3);
    EXPECT_EQ(yn[3][0], CellValue("ColPct"));
    struct Case {
        CellMatrix x1, x2, format, output;
        std::string message;
    };
    // A number given as the format gets the one-cell message, not the TABLE-or-LIST message.
    const Case cases[] = {
        {x1, table({{"n"}, {1.0}}), left_out, left_out, "Input data x1 and x2 must have the same size"},
        {x1, x2, one("ROW"), left_out, "Valid format is TABLE or LIST"},
        {x1, x2, one(1.0), left_out, "Input format must be in one cell"},
        {x1, x2, left_out, one("YYYYY"), "The length of the control output string must be less than or equal to 4"},
        {table({{"c"}}), x2, left_out, left_out, "there is no input data for x1"},
        {table({{1.0}, {2.0}}), x2, left_out, left_out, "Header for variable name x1 must be a string"},
        {x1, table({{"a", "b"}, {1.0, 2.0}}), left_out, left_out, "Input data for x2 must be in one column"},
    };
    for (const Case& c : cases) EXPECT_EQ(thrown_text([&] { freq_2d(c.x1, c.x2, c.format, c.output); }), c.message);
}
