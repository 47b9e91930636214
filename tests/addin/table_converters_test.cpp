#include "addin/table_converters.h"

#include <gtest/gtest.h>

#include "range_builder.h"

namespace {

using S = std::vector<std::string>;
using B = std::vector<bool>;
const char* const headers = "Headers for variable names must be strings";
const char* const empty_table = "Input data table is empty";

TEST(RangeToTable, AnyHeaderKindLenientBody) {
    S names;
    row_matrix m;
    range_to_table(range_of({{5, " Age "}, {1, "2x"}, {E, true}}), names, m);
    EXPECT_EQ(names, (S{"5", "Age"}));
    EXPECT_EQ(m, (row_matrix{{1, 2}, {0, 1}}));
    // No duplicate or empty-name checks.
    range_to_table(range_of({{"x", "x", "  "}, {1, 2, 3}}), names, m);
    EXPECT_EQ(names, (S{"x", "x", ""}));
    EXPECT_EQ(failure_of([&] { range_to_table(range_of({{"a", "b"}}), names, m); }), empty_table);
}

TEST(MaskedTables, HeaderTextsRequiredBeforeSizeTest) {
    S names;
    row_matrix m;
    bool_matrix present;
    B complete;
    // A header failure comes before the empty-table failure.
    EXPECT_EQ(failure_of([&] { range_to_table_with_mask(range_of({{5, "Age"}}), names, m, present); }), headers);
    EXPECT_EQ(failure_of([&] { range_to_table_row_mask(range_of({{"a", E}}), names, m, complete); }), headers);
    EXPECT_EQ(failure_of([&] { range_to_table_row_mask(range_of({{"a", "b"}}), names, m, complete); }),
              empty_table);

    range_to_table_with_mask(range_of({{"a", "b"}, {1, E}, {"w", 4}}), names, m, present);
    EXPECT_EQ(m, (row_matrix{{1, 0}, {0, 4}}));
    EXPECT_EQ(present, (bool_matrix{{true, false}, {false, true}}));

    range_to_table_row_mask(range_of({{"a", "b", "c"}, {1, E, 3}, {4, 5, 6}, {"7", 8, 9}}), names, m, complete);
    EXPECT_EQ(m, (row_matrix{{1, 0, 3}, {4, 5, 6}, {7, 8, 9}}));
    EXPECT_EQ(complete, (B{false, true, false}));
}

TEST(MaskedTables, TransposedOrientation) {
    S names;
    row_matrix m;
    B complete;
    range_to_table_transposed_row_mask(range_of({{" a", 1, 2}, {"b", 3, E}}), names, m, complete);
    EXPECT_EQ(names, (S{"a", "b"}));
    EXPECT_EQ(m, (row_matrix{{1, 3}, {2, 0}}));
    EXPECT_EQ(complete, (B{true, false}));
    EXPECT_EQ(failure_of([&] { range_to_table_transposed_row_mask(range_of({{"a"}, {"b"}}), names, m, complete); }),
              empty_table);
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
    EXPECT_EQ(complete, B{false});
    EXPECT_EQ(failure_of([&] { range_to_table_any_orientation(range_of({{1, "a"}, {2, 3}}), names, m, complete); }),
              headers);
}

TEST(HeaderRow, NamesAndDetection) {
    S names;
    range_header_names(range_of({{" a ", 2, E}}), names);
    EXPECT_EQ(names, (S{"a", "2", ""}));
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
    for (const auto& c : cases) EXPECT_EQ(detect_header(c.range), c.expected);
    EXPECT_EQ(failure_of([] { detect_header(CellMatrix(0, 3)); }), empty_table);
}

TEST(IsNumericColumn, NumberTestBelowHeader) {
    EXPECT_TRUE(is_numeric_column(range_of({{"h"}, {1}, {"2.5"}, {" 3"}}), 0));
    EXPECT_FALSE(is_numeric_column(range_of({{"h"}, {1}, {"3 "}}), 0));
    EXPECT_FALSE(is_numeric_column(range_of({{"h"}, {E}}), 0));
    EXPECT_FALSE(is_numeric_column(range_of({{"h"}, {true}}), 0));
    EXPECT_TRUE(is_numeric_column(range_of({{"h", "word"}}), 1));
    // No cell outside the range is read (the next row's first cell would be a word here).
    CellMatrix three_by_two = range_of({{"a", "b"}, {1, 2}, {"word", 3}});
    EXPECT_TRUE(is_numeric_column(three_by_two, 2));
    EXPECT_TRUE(is_numeric_column(three_by_two, -1));
}

}  // namespace
