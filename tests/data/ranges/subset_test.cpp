// subset: which columns stay, cells copied with their kind, and the result's size.
#include <gtest/gtest.h>

#include "data/ranges/range_functions.h"
#include "platform/xlcall.h"
#include "tests/addin/range_builder.h"

using namespace velquor;

namespace {
// A header plus two data rows holding texts, a wide text, booleans, an error and an empty cell, so
// every kind can be compared after copying.
const CellMatrix five_columns = range_of({{"a", "b", "c", "d", "e"},
                                          {1.0, "x", true, CellError{7}, E},
                                          {2.0, std::u16string(u"w"), false, 4.0, 5.0}});

std::vector<CellValue> row_of(const CellMatrix& m, std::size_t i) {
    std::vector<CellValue> row;
    for (std::size_t j = 0; j < m.ColumnsInStructure(); ++j) row.push_back(m(i, j));
    return row;
}
}  // namespace

TEST(Subset, KeepsTheColumnsWithIndicatorsAboveZeroCellForCell) {
    struct Case {
        CellMatrix indicator;
        std::vector<std::size_t> kept;
    };
    // 0.5 keeps column 2, so any indicator above zero keeps its column, while 0 and -1 drop
    // theirs; columns with no indicator are dropped.
    const Case cases[] = {
        {range_of({{1.0, 0.0, 1.0}}), {0, 2}},             // columns 4 and 5 have no indicator
        {range_of({{2.0}, {0.5}, {-1.0}}), {0, 1}},         // a column of indicators; whole or not
        {range_of({{0.0, 1.0, 0.0, 1.0, 1.0}}), {1, 3, 4}},
    };
    for (const Case& c : cases) {
        CellMatrix result = subset(five_columns, c.indicator);
        ASSERT_EQ(result.RowsInStructure(), 3u);
        ASSERT_EQ(result.ColumnsInStructure(), c.kept.size());
        // Unlike the lookup and merge results, the subset is expected not to carry the widening
        // flag.
        EXPECT_FALSE(result.widening());
        for (std::size_t i = 0; i < 3; ++i)
            for (std::size_t k = 0; k < c.kept.size(); ++k) EXPECT_EQ(result(i, k), five_columns(i, c.kept[k]));
    }
    // Kinds travel unchanged: a wide text stays wide, an error stays an error.
    CellMatrix all = subset(five_columns, range_of({{1.0, 1.0, 1.0, 1.0, 1.0}}));
    EXPECT_EQ(row_of(all, 2), row_of(five_columns, 2));
    EXPECT_TRUE(all(2, 1).IsAWstring());
    EXPECT_TRUE(all(1, 3).IsError());
}

TEST(Subset, NothingKeptGivesOneNotAvailableCellAtItsOwnSize) {
    // Two zero indicators keep no column, so the result is a single not-available error cell
    // instead of an empty matrix.
    CellMatrix result = subset(five_columns, range_of({{0.0, 0.0}}));
    ASSERT_EQ(result.RowsInStructure(), 1u);
    ASSERT_EQ(result.ColumnsInStructure(), 1u);
    EXPECT_EQ(result(0, 0), CellValue(CellError{xlerrNA}));
    EXPECT_FALSE(result.widening());
}

TEST(Subset, Failures) {
    struct Case {
        CellMatrix indicator;
        const char* message;
    };
    // Six indicators for five columns fail first; empty cells and the text "1" are rejected as
    // indicators, and a two-by-two range fails the shape check.
    const Case cases[] = {
        {range_of({{1.0, 1.0, 1.0, 1.0, 1.0, 1.0}}), "Indicator for subsetting has more variables than subsetting data set"},
        {range_of({{1.0, E, 1.0}}), "Indicators must be integers 1 or 0 in subset()"},
        {range_of({{1.0, "1"}}), "Indicators must be integers 1 or 0 in subset()"},
        {range_of({{E}}), "Indicators must be integers 1 or 0 in subset()"},
        {range_of({{1.0, 0.0}, {1.0, 1.0}}), "Data must be in 1 row or 1 column"},
    };
    for (const Case& c : cases) EXPECT_EQ(failure_of([&] { subset(five_columns, c.indicator); }), c.message);
}
