// merge_tables: first-match pairing in the order of table1, output columns, and messages.
#include <gtest/gtest.h>

#include <cmath>

#include "data/ranges/merge_rows.h"
#include "data/ranges/range_functions.h"
#include "tests/addin/range_builder.h"

using namespace velquor;

namespace {
// Column 1 holds the keys 1, 2, 2, 5, so b and c share key 2; the other columns carry a boolean,
// an empty cell, an error and a zero so the test can check that each cell kind is copied
// unchanged.
const CellMatrix table1 = range_of({{1.0, "a", true}, {2.0, "b", E}, {2.0, "c", CellError{7}}, {5.0, "d", 0.0}});
// Key 2 appears twice; "first two" is the topmost, so it is the row every key-2 row of table1
// pairs with.
const CellMatrix table2 = range_of({{2.0, "first two"}, {1.0, "one"}, {2.0, "second two"}});
// A single cell holding 1, used as a key column number and as a one-entry output column list.
const CellMatrix one(CellValue(1.0));
}  // namespace

TEST(MergeTables, EachRowOfTable1PairsWithTheFirstEqualKeyOfTable2) {
    // Key 5 has no partner in table2, so only three rows come out; the columns are table1's
    // columns 2 and 3 followed by table2's column 2.
    CellMatrix result = merge_tables(table1, table2, one, one, range_of({{2.0, 3.0}}), range_of({{2.0}}));
    ASSERT_EQ(result.RowsInStructure(), 3u);
    ASSERT_EQ(result.ColumnsInStructure(), 3u);
    const CellMatrix expected = range_of({{"a", true, "one"}, {"b", E, "first two"}, {"c", CellError{7}, "first two"}});
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j) EXPECT_EQ(result(i, j), expected(i, j)) << i << "," << j;
    EXPECT_TRUE(result.widening());
}

TEST(MergeTables, OutputColumnsAreLoweredThenTruncatedAndMayRepeat) {
    // 3.9 - 1 truncates to column 3, 0.5 - 1 to column 1; 3 appears twice.
    CellMatrix result = merge_tables(table1, table2, one, one, range_of({{3.9}, {0.5}, {3.0}}), range_of({{1.0}}));
    // Three columns come from table1 and one from table2. Row 0 pairs key 1 with table2's "one"
    // row, and output2 asks for column 1, so the last cell is the key 1.0 itself.
    ASSERT_EQ(result.ColumnsInStructure(), 4u);
    EXPECT_EQ(result(0, 0), CellValue(true));
    EXPECT_EQ(result(0, 1), CellValue(1.0));
    EXPECT_EQ(result(0, 2), CellValue(true));
    EXPECT_EQ(result(0, 3), CellValue(1.0));
}

TEST(MergeTables, KeyColumnNumberIsTruncated) {
    // The keys sit in column 2, and the key column number 2.9 truncates to 2; 1.0000000001 differs
    // from 1 and finds no partner.
    const CellMatrix swapped = range_of({{"x", 1.0}, {"y", 1.0000000001}});
    CellMatrix result = merge_tables(swapped, table2, CellMatrix(CellValue(2.9)), one, range_of({{1.0}}), range_of({{2.0}}));
    ASSERT_EQ(result.RowsInStructure(), 1u);  // equality is exact
    EXPECT_EQ(result(0, 0), CellValue("x"));
    EXPECT_EQ(result(0, 1), CellValue("one"));
}

TEST(MergeTables, NoCommonKeyGivesOneEmptyCellThatWidens) {
    // Key 9 has no partner, so the result is a single empty cell and not a table of zero rows.
    CellMatrix result = merge_tables(range_of({{9.0, 1.0}}), table2, one, one, range_of({{1.0, 2.0}}), range_of({{2.0}}));
    ASSERT_EQ(result.RowsInStructure(), 1u);
    ASSERT_EQ(result.ColumnsInStructure(), 1u);
    EXPECT_TRUE(result(0, 0).IsEmpty());
    EXPECT_TRUE(result.widening());
}

TEST(MergeTables, Failures) {
    const CellMatrix headed = range_of({{"id", "v"}, {1.0, 2.0}});
    const CellMatrix out1 = range_of({{1.0}});
    struct Case {
        CellMatrix t1, key1, key2, output1, output2;
        const char* message;
    };
    // Checks run in this order: key1 and then key2 must be a positive integer no larger than their
    // table's width; the key cells must be numbers; then the output lists' shape and ranges.
    // headed fails because its header "id" sits in the key column, and key column 2 of table1
    // holds texts.
    const Case cases[] = {
        {table1, CellMatrix(CellValue{}), one, out1, out1, "key1 must be a positive integer"},
        {table1, CellMatrix(CellValue(0.5)), one, out1, out1, "key1 must be a positive integer"},
        {table1, range_of({{1.0, 1.0}}), one, out1, out1, "key1 must be a positive integer"},
        {table1, CellMatrix(CellValue(4.0)), one, out1, out1, "key1 cannot larger than the number of columns in table1"},
        {table1, one, CellMatrix(CellValue("1")), out1, out1, "key2 must be a positive integer"},
        {table1, one, CellMatrix(CellValue(3.0)), out1, out1, "key2 cannot larger than the number of columns in table2"},
        {headed, one, one, out1, out1, "non number cell asked to be a number"},
        {table1, CellMatrix(CellValue(2.0)), one, out1, out1, "non number cell asked to be a number"},
        {table1, one, one, range_of({{1.0, 1.0}, {1.0, 1.0}}), out1, "Data must be in 1 row or 1 column"},
        {table1, one, one, range_of({{E}}), out1, "output columns must be from columns of table1"},
        {table1, one, one, range_of({{0.0}}), out1, "output columns must be from columns of table1"},
        {table1, one, one, range_of({{4.0}}), out1, "output columns must be from columns of table1"},
        {table1, one, one, out1, range_of({{3.0}}), "output columns must be from columns of table2"},
        {table1, one, one, out1, range_of({{"2"}}), "output columns must be from columns of table2"},
        // both lists are read before either is checked against its table
        {table1, one, one, range_of({{4.0}}), range_of({{1.0, 1.0}, {1.0, 1.0}}), "Data must be in 1 row or 1 column"},
        {table1, one, one, range_of({{0.0}}), range_of({{E}}), "output columns must be from columns of table2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(failure_of([&] { merge_tables(c.t1, table2, c.key1, c.key2, c.output1, c.output2); }), c.message);
}

TEST(MergeRows, IndexedPairingAgreesWithAScanOverTable2) {
    // Repeated keys on both sides, 0 and -0, and NaN, which equals nothing.
    std::vector<double> keys1, keys2;
    // keys1 spans -3 to 19 and keys2 spans -2 to 14, so both sides repeat values and only part of
    // each range overlaps.
    for (int i = 0; i < 200; ++i) keys1.push_back((i * 37) % 23 - 3.0);
    for (int j = 0; j < 150; ++j) keys2.push_back((j * 11) % 17 - 2.0);
    // -0.0 == 0.0, so the -0 row should pair with keys2's first 0; NaN compares unequal even to
    // NaN, so neither NaN row pairs.
    keys1.push_back(-0.0);
    keys1.push_back(std::nan(""));
    keys2.push_back(std::nan(""));
    const std::vector<key_match> matches = merge_rows(keys1, keys2);
    std::size_t m = 0;
    // The scan walks keys1 in order and takes the first equal key in keys2; matches must list
    // exactly these pairs, in this order, with table1's key, and no entry for unmatched rows.
    for (std::size_t i = 0; i < keys1.size(); ++i) {
        std::size_t j = 0;
        while (j < keys2.size() && !(keys2[j] == keys1[i])) ++j;
        if (j == keys2.size()) continue;
        ASSERT_LT(m, matches.size());
        EXPECT_EQ(matches[m].row1, i);
        EXPECT_EQ(matches[m].row2, j);
        EXPECT_EQ(matches[m].key, keys1[i]);
        ++m;
    }
    EXPECT_EQ(m, matches.size());
}
