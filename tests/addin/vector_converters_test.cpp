/*
 * Tests the converters from a range to vectors of numbers or texts, named vectors under a header,
 * masked vectors, value lists and matrices. It checks which shapes each accepts and which read
 * cells strictly. It also checks which failures throw the caller's message and which throw a fixed
 * one, and when an empty argument leaves its output as it was.
 */
#include "addin/vector_converters.h"

#include <gtest/gtest.h>

#include "range_builder.h"

using namespace velquor;

namespace {

using V = std::vector<double>;
using S = std::vector<std::string>;
// msg is the caller's own message, thrown as given; the other two are thrown by strict cell reads.
const std::string msg = "Input list must be numbers";
const char* const not_number = "non number cell asked to be a number";
const char* const not_string = "non string cell asked to be a string";

TEST(RangeToVector, OrientationAndStrictReading) {
    V v{9};
    // One row or one column, read strictly as numbers; v's old content is replaced.
    range_to_vector(range_of({{1.5}}), v, msg);
    EXPECT_EQ(v, V{1.5});
    range_to_vector(range_of({{1, 2, 3}}), v, msg);
    EXPECT_EQ(v, (V{1, 2, 3}));
    range_to_vector(range_of({{4}, {5}}), v, msg);
    EXPECT_EQ(v, (V{4, 5}));
    // A wrong shape throws a fixed message, not msg, while an empty cell or the text "3" throws
    // msg.
    EXPECT_EQ(failure_of([&] { range_to_vector(range_of({{1, 2}, {3, 4}}), v, msg); }),
              "Data must be in 1 row or 1 column");
    EXPECT_EQ(failure_of([&] { range_to_vector(range_of({{1}, {E}}), v, msg); }), msg);
    EXPECT_EQ(failure_of([&] { range_to_vector(range_of({{"3"}}), v, msg); }), msg);
}

TEST(RangeToVectorOptional, SingleCellCases) {
    V v{9};
    // A single empty cell counts as left out and keeps v as it was.
    range_to_vector_optional(range_of({{E}}), v, msg);
    EXPECT_EQ(v, V{9});
    range_to_vector_optional(range_of({{2}}), v, msg);
    EXPECT_EQ(v, V{2});
    range_to_vector_optional(range_of({{1, 2}}), v, msg);
    EXPECT_EQ(v, (V{1, 2}));
    // One row with no columns is not left out: it empties v.
    range_to_vector_optional(CellMatrix(1, 0), v, msg);
    EXPECT_TRUE(v.empty());
    // A text, a 2x2 range, an empty cell beside a number and a default-constructed CellMatrix all
    // throw msg.
    for (const CellMatrix& bad : {range_of({{"x"}}), range_of({{1, 2}, {3, 4}}), range_of({{1, E}}), CellMatrix()})
        EXPECT_EQ(failure_of([&] { range_to_vector_optional(bad, v, msg); }), msg);
}

// Unlike range_to_vector, a wrong shape and a non-number cell throw the library's own messages.
TEST(RangeAsVector, ColumnFirstDirectReading) {
    EXPECT_EQ(range_as_vector(range_of({{1, 2, 3}})), (V{1, 2, 3}));
    EXPECT_EQ(range_as_vector(range_of({{1}, {2}, {3}})), (V{1, 2, 3}));
    EXPECT_EQ(failure_of([] { range_as_vector(range_of({{1, 2}, {3, 4}})); }),
              "A vector must be in one column or one row");
    EXPECT_EQ(failure_of([] { range_as_vector(range_of({{1, "a"}})); }), not_number);
}

TEST(DirectLineReaders, RowsColumnsAndHeads) {
    CellMatrix r = range_of({{1, 2}, {3, 4}, {5, 6}});
    V v;
    // row_to_vector takes row 0 and column_to_vector column 0; none of these readers skips a
    // header.
    row_to_vector(r, v);
    EXPECT_EQ(v, (V{1, 2}));
    column_to_vector(r, v);
    EXPECT_EQ(v, (V{1, 3, 5}));
    column_j_to_vector(r, 1, v);
    EXPECT_EQ(v, (V{2, 4, 6}));
    // The head reader takes the first n cells of column j: n past the last row gives the whole
    // column, and n of 0 gives none.
    column_j_head_to_vector(r, 1, 2, v);
    EXPECT_EQ(v, (V{2, 4}));
    column_j_head_to_vector(r, 1, 10, v);
    EXPECT_EQ(v, (V{2, 4, 6}));
    column_j_head_to_vector(r, 1, 0, v);
    EXPECT_TRUE(v.empty());
    EXPECT_EQ(failure_of([&] { column_to_vector(range_of({{1}, {E}}), v); }), not_number);
}

TEST(StringVectors, TextOnlyAndAnyCell) {
    S s;
    // Text cells are kept untrimmed, and the label given names the argument in the shape message.
    range_to_string_vector(range_of({{" a", "b "}}), s, "x_names");
    EXPECT_EQ(s, (S{" a", "b "}));
    EXPECT_EQ(failure_of([&] { range_to_string_vector(range_of({{"a", "b"}, {"c", "d"}}), s, "x_names"); }),
              "x_names must be in 1 row or 1 column");
    EXPECT_EQ(failure_of([&] { range_to_string_vector(range_of({{"a", 1}}), s, "x"); }), not_string);
    CellMatrix r = range_of({{"a", 1.5}, {true, E}});
    // The text readers turn any cell into text: TRUE as "TRUE", 1.5 as "1.5", an empty cell as "".
    row_i_to_text_vector(r, 1, s);
    EXPECT_EQ(s, (S{"TRUE", ""}));
    column_j_to_text_vector(r, 1, s);
    EXPECT_EQ(s, (S{"1.5", ""}));
    row_to_string_vector(range_of({{"p", "q"}}), 0, s);
    EXPECT_EQ(s, (S{"p", "q"}));
    column_to_string_vector(range_of({{"p"}, {"q"}}), 0, s);
    EXPECT_EQ(s, (S{"p", "q"}));
    // column_to_string_vector is strict, so the TRUE in column 0 throws.
    EXPECT_EQ(failure_of([&] { column_to_string_vector(r, 0, s); }), not_string);
}

TEST(NamedVectors, HeaderFailuresDifferByConverter) {
    std::string name;
    V v;
    S s;
    // The header is trimmed and the body is read strictly as numbers.
    range_to_named_vector(range_of({{" y "}, {1}, {2}}), name, v);
    EXPECT_EQ(name, "y");
    EXPECT_EQ(v, (V{1, 2}));
    // A header alone gives an empty name after trimming and an empty vector.
    range_to_named_vector(range_of({{"  "}}), name, v);
    EXPECT_EQ(name, "");
    EXPECT_TRUE(v.empty());
    EXPECT_EQ(failure_of([&] { range_to_named_vector(range_of({{1}, {2}}), name, v); }), not_string);
    // Ranges without cells: no cell is read.
    EXPECT_EQ(failure_of([&] { range_to_named_vector(CellMatrix(3, 0), name, v); }), not_string);
    // Zero columns give an empty vector, with no failure.
    column_j_to_vector(CellMatrix(3, 0), 0, v);
    EXPECT_TRUE(v.empty());
    EXPECT_EQ(failure_of([&] { range_to_named_vector(range_of({{"y"}, {E}}), name, v); }), not_number);

    // Column 1's header "b" names the vector, and its body reads leniently: "7kg" as 7, the empty
    // cell as 0.
    column_to_named_vector(range_of({{"a", "b"}, {1, "7kg"}, {2, E}}), 1, name, v);
    EXPECT_EQ(name, "b");
    EXPECT_EQ(v, (V{7, 0}));
    // A number in the header throws the header message here, where range_to_named_vector throws
    // the string-cell one.
    EXPECT_EQ(failure_of([&] { column_to_named_vector(range_of({{1}, {2}}), 0, name, v); }),
              "Header for variable name must be a string");

    // Body texts lose only trailing blanks ("  a \t\n" gives "  a"), and numbers become text.
    column_to_named_text_vector(range_of({{"t"}, {"  a \t\n"}, {1.5}}), name, s);
    EXPECT_EQ(s, (S{"  a", "1.5"}));
    EXPECT_EQ(failure_of([&] { column_to_named_text_vector(range_of({{1}}), name, s); }), not_string);
    // Column 1 is read: " x " gives " x".
    column_c_to_named_text_vector(range_of({{"a", "b"}, {1, " x "}}), 1, name, s);
    EXPECT_EQ(s, (S{" x"}));
    EXPECT_EQ(failure_of([&] { column_c_to_named_text_vector(range_of({{"a", 2}}), 1, name, s); }),
              "Header for variable name must be a string");
}

TEST(NamedVectorMasked, ShapesValuesAndMask) {
    std::string name;
    V v;
    std::vector<bool> mask;
    // The mask marks number cells; the empty cell and the text "abc" read as 0 and are marked
    // false.
    range_to_named_vector_masked(range_of({{"y"}, {2}, {E}, {"abc"}}), name, v, mask);
    EXPECT_EQ(v, (V{2, 0, 0}));
    EXPECT_EQ(mask, (std::vector<bool>{true, false, false}));
    // Laid out in a row, the first cell is the header; the text "2.5" reads as 2.5 but is still
    // masked false.
    range_to_named_vector_masked(range_of({{"w", 1, "2.5", 3}}), name, v, mask);
    EXPECT_EQ(name, "w");
    EXPECT_EQ(v, (V{1, 2.5, 3}));
    EXPECT_EQ(mask, (std::vector<bool>{true, false, true}));
    struct Case {
        CellMatrix range;
        const char* failure;
    } cases[] = {
        {range_of({{"a", "b"}, {1, 2}, {3, 4}}), "Input data table must be in one column or one row"},
        {range_of({{"y"}}), "Input data table is empty"},
        {range_of({{1}, {2}}), "Header for variable name must be a string"},
        {range_of({{5, 1}}), "Header for variable name must be a string"},
    };
    // These fail on a table wider than one line, a header with nothing under it, and a numeric
    // header in either layout.
    for (const auto& c : cases)
        EXPECT_EQ(failure_of([&] { range_to_named_vector_masked(c.range, name, v, mask); }), c.failure);
    // Given the other layout, the row and column versions find nothing after the header.
    EXPECT_EQ(failure_of([&] { row_to_named_vector_masked(range_of({{"y"}, {1}}), name, v, mask); }),
              "Input data table is empty");
    EXPECT_EQ(failure_of([&] { column_to_named_vector_masked(range_of({{"y", 1}}), name, v, mask); }),
              "Input data table is empty");
}

TEST(ValueLists, RowByRowWithEmptyCount) {
    S texts;
    V numbers;
    int empty = -1;
    // Reading goes row by row; texts are trimmed, and the empty cell and the error cell are both
    // counted in empty.
    range_to_text_list(range_of({{"a", E}, {"b ", CellError{42}}}), texts, empty);
    EXPECT_EQ(texts, (S{"a", "b"}));
    EXPECT_EQ(empty, 2);
    // Numbers go to numbers and other cells to texts, TRUE as "TRUE"; only the empty cell is
    // counted.
    range_to_value_lists(range_of({{3, "x"}, {true, E}}), texts, numbers, empty);
    EXPECT_EQ(numbers, V{3});
    EXPECT_EQ(texts, (S{"x", "TRUE"}));
    EXPECT_EQ(empty, 1);
}

TEST(PlainMatrices, DirectAndOptional) {
    EXPECT_EQ(range_to_matrix(range_of({{1, 2}, {3, 4}})), (row_matrix{{1, 2}, {3, 4}}));
    EXPECT_EQ(failure_of([] { range_to_matrix(range_of({{1, E}})); }), not_number);
    row_matrix m{{7}};
    // A single empty cell and a default CellMatrix both leave m as it was.
    arg_to_matrix(range_of({{E}}), m, msg);
    arg_to_matrix(CellMatrix(), m, msg);
    EXPECT_EQ(m, (row_matrix{{7}}));
    arg_to_matrix(range_of({{2}}), m, msg);
    EXPECT_EQ(m, (row_matrix{{2}}));
    // A lone text throws msg, but a text inside a larger range throws the strict cell message.
    EXPECT_EQ(failure_of([&] { arg_to_matrix(range_of({{"a"}}), m, msg); }), msg);
    EXPECT_EQ(failure_of([&] { arg_to_matrix(range_of({{1, "a"}, {2, 3}}), m, msg); }), not_number);
    arg_to_matrix(range_of({{1, 2}, {3, 4}}), m, msg);
    EXPECT_EQ(m, (row_matrix{{1, 2}, {3, 4}}));
}

}  // namespace
