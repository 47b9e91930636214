// data_lookup: first match per key row, texts compared exactly, output columns and messages.
#include <gtest/gtest.h>

#include "data/ranges/key_lookup.h"
#include "data/ranges/range_functions.h"
#include "tests/addin/range_builder.h"

using namespace velquor;

namespace {
const CellMatrix ids = range_of({{"id", "name"}, {1.0, "a"}, {3.0, "c"}, {3.0, "x"}});

std::string texts_of(const CellMatrix& m) {
    std::string s;
    for (std::size_t i = 0; i < m.RowsInStructure(); ++i) {
        for (std::size_t j = 0; j < m.ColumnsInStructure(); ++j) {
            const CellValue& c = m(i, j);
            s += c.IsEmpty() ? "_" : c.IsANumber() ? std::to_string(static_cast<int>(c.NumericValue())) : c.StringValue();
            s += j + 1 < m.ColumnsInStructure() ? "," : "";
        }
        s += ";";
    }
    return s;
}
}  // namespace

TEST(DataLookup, FirstMatchingRowPerKeyRowAndAnEmptyRowForNoMatch) {
    CellMatrix result = data_lookup(range_of({{"id"}, {3.0}, {1.0}, {9.0}}), ids, range_of({{E}}));
    EXPECT_EQ(texts_of(result), "id,name;3,c;1,a;_,_;");
    EXPECT_TRUE(result(1, 0).IsANumber());  // copied, not turned into text
    EXPECT_TRUE(result.widening());
}

TEST(DataLookup, CasesOfKeysAndOutputColumns) {
    const CellMatrix table = range_of({{"year", "value", "region"},
                                       {2020.0, 1.0, "north"},
                                       {2021.0, 2.0, "south"},
                                       {2020.0, 3.0, "south"},
                                       {2021.0, 4.0, "north"},
                                       {7.0, 5.0, "abc "},
                                       {"8", 6.0, "east"}});
    struct Case {
        CellMatrix keys, columns;
        const char* expected;
    };
    const Case cases[] = {
        // both key columns must agree; their order in keys need not follow the table's
        {range_of({{"region", "year"}, {"south", 2020.0}, {"north", 2021.0}}), range_of({{2.0}}), "value;3;4;"},
        // only the names row: only the header of the output columns
        {range_of({{"year"}}), range_of({{3.0, 1.0}}), "region,year;"},
        // columns 3, 1 in that order; 1.9 counts as 1
        {range_of({{"year"}, {2021.0}}), range_of({{3.0}, {1.9}}), "region,year;south,2021;"},
        // the number 7 and the text '7' both read '7'
        {range_of({{"year"}, {"7"}, {8.0}}), range_of({{2.0}}), "value;5;6;"},
        // key names lose blanks and tabs at both ends
        {range_of({{" year\t"}, {2021.0}}), range_of({{2.0}}), "value;2;"},
        // key texts lose trailing blanks, data texts do not
        {range_of({{"region"}, {"abc"}}), range_of({{2.0}}), "value;_;"},
        {range_of({{"region"}, {"abc "}}), range_of({{2.0}}), "value;_;"},
    };
    for (const Case& c : cases) EXPECT_EQ(texts_of(data_lookup(c.keys, table, c.columns)), c.expected);
}

TEST(DataLookup, HeaderOnlyTableMatchesNothing) {
    EXPECT_EQ(texts_of(data_lookup(range_of({{"id"}, {1.0}}), range_of({{"id", "name"}}), range_of({{E}}))),
              "id,name;_,_;");
}

TEST(DataLookup, Failures) {
    struct Case {
        CellMatrix keys, table, columns;
        std::string message;
    };
    const std::string range_message = "The input indexes in 'columnIndexesForOutput' must be from 1 to 2";
    const Case cases[] = {
        {range_of({{1.0}, {1.0}}), ids, range_of({{E}}), "Headers for variable names must be strings"},
        {range_of({{"ID"}, {1.0}}), ids, range_of({{E}}), "key 'ID' in the input 'keys' is not in the input 'dataTable'"},
        {range_of({{"id"}, {1.0}}), range_of({{"id ", "name"}, {1.0, "a"}}), range_of({{E}}),
         "key 'id' in the input 'keys' is not in the input 'dataTable'"},
        // key names are checked before the output columns
        {range_of({{"nope"}}), ids, range_of({{0.0}}), "key 'nope' in the input 'keys' is not in the input 'dataTable'"},
        {range_of({{"id"}}), ids, range_of({{0.0}}), range_message},
        {range_of({{"id"}}), ids, range_of({{3.0}}), range_message},
        {range_of({{"id"}}), ids, range_of({{0.5}}), range_message},
        {range_of({{"id"}}), ids, range_of({{1.0, "x"}}), "The input 'columnIndexesForOutput' must be in one row or one column"},
        {range_of({{"id"}}), ids, range_of({{1.0, 2.0}, {1.0, 2.0}}),
         "The input 'columnIndexesForOutput' must be in one row or one column"},
    };
    for (const Case& c : cases) EXPECT_EQ(failure_of([&] { data_lookup(c.keys, c.table, c.columns); }), c.message);
}

TEST(KeyLookup, HashIndexGivesTheScanFromTheTop) {
    // Many repeated keys: the index must answer with the topmost row, as a scan would.
    std::vector<std::vector<std::string>> columns(2);
    for (int r = 0; r < 300; ++r) {
        columns[0].push_back(std::to_string(r % 7));
        columns[1].push_back(std::to_string(r % 5));
    }
    string_matrix queries;
    for (int a = 0; a < 8; ++a)
        for (int b = 0; b < 6; ++b) queries.push_back({std::to_string(a), std::to_string(b)});
    const std::vector<std::size_t> found = first_matching_rows(columns, 300, queries);
    for (std::size_t p = 0; p < queries.size(); ++p) {
        std::size_t scan = no_matching_row;
        for (std::size_t r = 0; r < 300 && scan == no_matching_row; ++r)
            if (columns[0][r] == queries[p][0] && columns[1][r] == queries[p][1]) scan = r;
        EXPECT_EQ(found[p], scan) << queries[p][0] << "," << queries[p][1];
    }
}
