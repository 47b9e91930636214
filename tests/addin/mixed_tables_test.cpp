/*
 * Checks the range readers, which take a header row of variable names and the rows below it and
 * build a mixed table, a text table, labelled matrices or per-column lists. Each reader trims and
 * checks the header cells and reports failures with fixed messages; failure_of captures the text
 * that a call fails with.
 */
#include "addin/mixed_tables.h"

#include <gtest/gtest.h>

#include "range_builder.h"

using namespace velquor;

namespace {

using S = std::vector<std::string>;
const char* const headers = "Headers for variable names must be strings";

// Header names are trimmed at both ends, so " class" becomes "class". Each column's kind comes
// from the first observation row: 1 gives N, "a " gives C and 2.5 gives N, which makes "NCN". A
// column's position is its index within its own block, so id is numeric column 0, class text
// column 0 and x numeric column 1.
TEST(MixedTable, KindsPositionsAndBlocks) {
    S names;
    mixedTable t;
    range_to_mixed_table(range_of({{"id", " class", "x"}, {1, "a ", 2.5}, {2, 7, E}, {"3kg", true, "y"}}), names, t);
    EXPECT_EQ(names, (S{"id", "class", "x"}));
    EXPECT_EQ(t.column_kinds, "NCN");
    EXPECT_EQ(t.column_positions, (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(t.row_count, 3);
    // Kinds are never revised: later cells are read as their column's kind.
    EXPECT_EQ(t.numeric_block, (row_matrix{{1, 2.5}, {2, 0}, {3, 0}}));
    EXPECT_EQ(t.text_block, (string_matrix{{"a"}, {"7"}, {"TRUE"}}));
}

// Each case pairs a range with the exact failure text that range_to_mixed_table must report.
TEST(MixedTable, Failures) {
    S names;
    mixedTable t;
    struct Case {
        CellMatrix range;
        const char* failure;
    } cases[] = {
        {range_of({{"a", "b"}, {1, E}, {2, 3}}), "input data is bad"},
        {range_of({{"a"}, {CellError{42}}}), "input data is bad"},
        {range_of({{"a", 5}, {1, 2}}), headers},
        // A header alone has no first observation to take the kinds from.
        {range_of({{"a", "b"}}), "Input data table is empty"},
        {range_of({{5}}), headers},
    };
    for (const auto& c : cases) EXPECT_EQ(failure_of([&] { range_to_mixed_table(c.range, names, t); }), c.failure);
}

// Headers are trimmed at both ends, data cells only at the end ("  x  " becomes "  x"), and
// numbers become their text. A header-only range gives an empty table rather than a failure.
TEST(TextTable, TrailingTrimOnly) {
    S names;
    string_matrix texts;
    range_to_text_table(range_of({{" a ", "b"}, {"  x  ", 1.5}}), names, texts);
    EXPECT_EQ(names, (S{"a", "b"}));
    EXPECT_EQ(texts, (string_matrix{{"  x", "1.5"}}));
    range_to_text_table(range_of({{"a"}}), names, texts);
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(failure_of([&] { range_to_text_table(range_of({{1}}), names, texts); }), headers);
}

// The top-left cell is ignored. Labels come from the first column and the first row, turned into
// text and trimmed (10 gives "10", true gives "TRUE"), and a body text "3" reads as 3. A single
// row or a single column fails.
TEST(LabelledMatrix, BothEdges) {
    S rows, cols;
    row_matrix m;
    range_to_labelled_matrix(range_of({{"ignored", 10, " c2 "}, {" r1", 1, 2}, {true, "3", E}}), rows, cols, m);
    EXPECT_EQ(rows, (S{"r1", "TRUE"}));
    EXPECT_EQ(cols, (S{"10", "c2"}));
    EXPECT_EQ(m, (row_matrix{{1, 2}, {3, 0}}));
    for (const CellMatrix& bad : {CellMatrix(1, 5), CellMatrix(5, 1)})
        EXPECT_EQ(failure_of([&] { range_to_labelled_matrix(bad, rows, cols, m); }),
                  "Input table must have the first row as column labels and the first column as row labels");
}

// Labels are trimmed, but values must be number cells: the text "1" throws instead of being read
// as 1.
TEST(RowLabelledMatrix, DirectValues) {
    S labels;
    row_matrix m;
    range_to_row_labelled_matrix(range_of({{" maxIter ", 100}, {"tol", 1e-6}}), labels, m);
    EXPECT_EQ(labels, (S{"maxIter", "tol"}));
    EXPECT_EQ(m, (row_matrix{{100}, {1e-6}}));
    EXPECT_EQ(failure_of([&] { range_to_row_labelled_matrix(range_of({{"a", "1"}}), labels, m); }),
              "non number cell asked to be a number");
}

// Only cells of the column's kind are kept, and counts holds how many cells each column leaves
// out. As numbers, n drops "x" and its fourth-row cell (2) and t drops all four; as texts, numbers
// become text and a blank-only cell is dropped, so n leaves out 1 and t leaves out 2.
TEST(ColumnLists, PresentValuesAndCounts) {
    S names;
    std::vector<std::vector<double>> numbers;
    std::vector<std::vector<std::string>> texts;
    std::vector<int> counts;
    CellMatrix r = range_of({{"n", "t"}, {1, "a "}, {"x", E}, {E, "   "}, {4, "b"}});
    range_to_numeric_columns(r, names, numbers, counts);
    EXPECT_EQ(numbers[0], (std::vector<double>{1, 4}));
    EXPECT_EQ(counts, (std::vector<int>{2, 4}));
    range_to_text_columns(r, names, texts, counts);
    EXPECT_EQ(texts[1], (S{"a", "b"}));
    EXPECT_EQ(texts[0], (S{"1", "x", "4"}));
    EXPECT_EQ(counts, (std::vector<int>{1, 2}));
    // A number in the first row fails the header check.
    EXPECT_EQ(failure_of([&] { range_to_numeric_columns(range_of({{1, "a"}, {1, 2}}), names, numbers, counts); }),
              headers);
    EXPECT_EQ(failure_of([&] { range_to_text_columns(range_of({{"a", 1}}), names, texts, counts); }), headers);
    // A header with no rows below it fails as an empty table.
    EXPECT_EQ(failure_of([&] { range_to_text_columns(range_of({{"a"}}), names, texts, counts); }),
              "Input data table is empty");
}

}  // namespace
