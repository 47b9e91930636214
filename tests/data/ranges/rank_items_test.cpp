// rank_items: ranks by key in either order, skipped rows, rank limits and messages.
#include <gtest/gtest.h>

#include <cmath>

#include "data/ranges/range_functions.h"
#include "data/ranges/ranked_items.h"
#include "tests/addin/range_builder.h"

using namespace velquor;

namespace {
// Item b is given as a wide string and is expected to count like any narrow text.
const CellMatrix keys = range_of({{3.0}, {1.0}, {2.0}, {E}, {5.0}, {4.0}});
const CellMatrix items = range_of({{"a"}, {std::u16string(u"b")}, {"c"}, {"skipped"}, {7.0}, {"d"}});
// Kept pairs: (3 a) (1 b) (2 c) (4 d); the empty key and the number item are skipped.

std::vector<std::string> column_of(const CellMatrix& m) {
    // Reads column 1 as text; it is only used on results that hold texts.
    std::vector<std::string> out;
    for (std::size_t i = 0; i < m.RowsInStructure(); ++i) out.push_back(m(i, 0).StringValue());
    return out;
}
CellMatrix cell(double x) { return CellMatrix(CellValue(x)); }
// A single empty cell, standing for an argument left out.
const CellMatrix none(CellValue{});
using texts = std::vector<std::string>;
}  // namespace

TEST(RankItems, ChosenRanksInEitherOrder) {
    struct Case {
        CellMatrix from, to, order;
        texts expected;
    };
    // Order 1, or none, ranks the largest key first: d, a, c, b. Order -1 ranks the smallest
    // first: b, c, a, d. A rank range picks positions from that list, so ranks 3 to 4 give c and
    // b.
    const Case cases[] = {
        {cell(1), cell(2), none, {"d", "a"}},
        {cell(1), cell(2), cell(1), {"d", "a"}},
        {cell(1), cell(2), cell(-1), {"b", "c"}},
        {cell(1), cell(2), cell(-1.5), {"b", "c"}},  // truncated to -1
        {cell(2.7), none, none, {"a"}},              // rankTo defaults to rankFrom
        {cell(3), cell(10), none, {"c", "b"}},       // rankTo lowered to the 4 kept pairs
        {cell(4), none, cell(-1), {"d"}},
    };
    for (const Case& c : cases) {
        CellMatrix result = rank_items(keys, items, c.from, c.to, c.order);
        EXPECT_EQ(column_of(result), c.expected);
        EXPECT_TRUE(result.widening());
    }
}

TEST(RankItems, FailuresInTheirOrder) {
    struct Case {
        CellMatrix k, i, from, to, order;
        const char* message;
    };
    // Checks in order: the shape of keys and then items, equal sizes, rankFrom, rankTo, order. In
    // the single-row case the item is a number, so no pair is kept and rankFrom 1 is already too
    // large; the text "4" fails as a rankTo.
    const Case cases[] = {
        {range_of({{1.0, 2.0}}), range_of({{1.0, 2.0}}), cell(0), none, cell(5), "keys must be in one column"},
        {keys, range_of({{"a", "b"}}), cell(0), none, none, "items must be in one column"},
        {keys, range_of({{"a"}}), cell(0), none, none, "keys and items must have the same size"},
        {keys, items, none, none, none, "Input rankFrom must be a positive integer"},
        {keys, items, cell(0.9), none, none, "Input rankFrom must be a positive integer"},
        // six rows but four kept pairs
        {keys, items, cell(5), none, none, "Input rankFrom cannot be larger than the size of items"},
        {range_of({{1.0}}), range_of({{2.0}}), cell(1), none, none, "Input rankFrom cannot be larger than the size of items"},
        {keys, items, cell(3), cell(2), none, "Input rankTo must be larger or equal to rankFrom"},
        {keys, items, cell(3), CellMatrix(CellValue("4")), none, "Input rankTo must be larger or equal to rankFrom"},
        {keys, items, cell(1), none, cell(0), "Input order must be 1 or -1"},
        {keys, items, cell(1), none, cell(2), "Input order must be 1 or -1"},
    };
    for (const Case& c : cases) EXPECT_EQ(failure_of([&] { rank_items(c.k, c.i, c.from, c.to, c.order); }), c.message);
}

TEST(PositionsByRank, NaNKeysRankLastInEitherOrder) {
    // Order 1 puts 5, 2, 1 at positions 2, 0, 3; order -1 puts 1, 2, 5 at positions 3, 0, 2; the
    // two NaNs at positions 1 and 4 come last either way.
    const std::vector<double> with_nan = {2.0, std::nan(""), 5.0, 1.0, std::nan("")};
    const std::vector<std::size_t> descending = positions_by_rank(with_nan, 1);
    const std::vector<std::size_t> ascending = positions_by_rank(with_nan, -1);
    EXPECT_EQ(std::vector<std::size_t>(descending.begin(), descending.begin() + 3), (std::vector<std::size_t>{2, 0, 3}));
    EXPECT_EQ(std::vector<std::size_t>(ascending.begin(), ascending.begin() + 3), (std::vector<std::size_t>{3, 0, 2}));
    EXPECT_TRUE(std::isnan(with_nan[descending[3]]) && std::isnan(with_nan[descending[4]]));
}
