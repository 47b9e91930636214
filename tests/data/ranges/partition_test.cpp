// data_partition: seeded draws replayed with the published generator, parts disjoint and
// complete, and the argument checks in their order.
#include <gtest/gtest.h>

#include <set>

#include "data/ranges/random_partition.h"
#include "data/ranges/range_functions.h"
#include "tests/addin/random/reference_mt19937.h"
#include "tests/addin/range_builder.h"

using namespace velquor;

namespace {
// A table whose first column numbers its data rows 1 to n, with a text column beside it.
CellMatrix numbered_table(std::size_t n) {
    // Row 0 is the header; column 1 numbers the data rows 1 to n so every output row can be traced
    // back to its source.
    CellMatrix table(n + 1, 2);
    table(0, 0) = "row";
    table(0, 1) = "label";
    for (std::size_t i = 1; i <= n; ++i) {
        table(i, 0) = static_cast<double>(i);
        table(i, 1) = "r" + std::to_string(i);
    }
    return table;
}

// Skips the header and reads the row number from column 1.
std::vector<int> row_numbers(const CellMatrix& part) {
    std::vector<int> rows;
    for (std::size_t i = 1; i < part.RowsInStructure(); ++i) rows.push_back(static_cast<int>(part(i, 0).NumericValue()));
    return rows;
}

// Cumulative bounds 0, 0.5, 0.8 and 1.0, as written out in the first test.
const CellMatrix three_parts = range_of({{0.5, 0.3, 0.2}});
}  // namespace

TEST(DataPartition, SeededPartsFollowTheReplayedDrawsAndFitTogether) {
    const std::size_t n = 200;
    const CellMatrix table = numbered_table(n);
    // A row goes to part p when its draw u satisfies bounds[p] < u <= bounds[p+1]; for example, u
    // = 0.6 lands in part 2 because 0.5 < 0.6 <= 0.8.
    const double bounds[] = {0, 0.5, 0.8, 1.0};
    // Seeded with 7, the same seed the calls below use; one draw per data row, taken in table
    // order.
    reference_mt19937 replay(7);
    std::vector<std::vector<int>> expected(3);
    for (std::size_t i = 1; i <= n; ++i) {
        const double u = replay.next_uniform();
        for (int p = 0; p < 3; ++p)
            if (bounds[p] < u && u <= bounds[p + 1]) expected[p].push_back(static_cast<int>(i));
    }

    // A failed insert means a row appeared in two parts; a final size of n means every row
    // appeared in some part.
    std::set<int> seen;
    for (int p = 0; p < 3; ++p) {
        // Parts are numbered from 1, while p counts from 0.
        CellMatrix part = data_partition(table, three_parts, CellMatrix(CellValue(p + 1.0)), CellMatrix(CellValue(7.0)));
        EXPECT_EQ(part(0, 0), CellValue("row"));
        EXPECT_EQ(part(0, 1), CellValue("label"));
        const std::vector<int> rows = row_numbers(part);
        EXPECT_EQ(rows, expected[p]) << "part " << p + 1;  // in table order
        for (std::size_t k = 0; k < rows.size(); ++k) EXPECT_EQ(part(k + 1, 1), CellValue("r" + std::to_string(rows[k])));
        for (int r : rows) EXPECT_TRUE(seen.insert(r).second) << "row " << r << " in two parts";
        EXPECT_TRUE(part.widening());
    }
    EXPECT_EQ(seen.size(), n);
    // The same call again gives the same rows.
    EXPECT_EQ(row_numbers(data_partition(table, three_parts, CellMatrix(CellValue(2.0)), CellMatrix(CellValue(7.0)))),
              expected[1]);
}

TEST(DataPartition, PartNumberIsTruncatedAndSeedZeroChangesTheRows) {
    const CellMatrix table = numbered_table(100);
    // With the same seed, part 2.9 truncates to 2 and must give the same rows as part 2.
    EXPECT_EQ(row_numbers(data_partition(table, three_parts, CellMatrix(CellValue(2.9)), CellMatrix(CellValue(3.0)))),
              row_numbers(data_partition(table, three_parts, CellMatrix(CellValue(2.0)), CellMatrix(CellValue(3.0)))));
    // The test expects two calls with seed 0 and otherwise equal arguments to give different rows.
    const auto clock_part = [&] {
        return row_numbers(data_partition(table, three_parts, CellMatrix(CellValue(1.0)), CellMatrix(CellValue(0.0))));
    };
    EXPECT_NE(clock_part(), clock_part());
}

TEST(DataPartition, AcceptedProportionsAndTheirIntervals) {
    // 0.1 + 0.2 + 0.7 added in order is exactly 1; 1.5 and -0.5 add up to 1 as well.
    EXPECT_NO_THROW(check_proportions({0.1, 0.2, 0.7}));
    EXPECT_NO_THROW(check_proportions({1.5, -0.5}));
    // For part 2 the cumulative sum runs from 1.5 down to 1.0, so lower exceeds upper, no draw can
    // land in between, and even 1000 rows yield nothing.
    const partition_interval empty = partition_bounds({1.5, -0.5}, 2);
    EXPECT_EQ(empty.lower, 1.5);
    EXPECT_EQ(empty.upper, 1.0);
    EXPECT_TRUE(partition_rows(1000, empty, 11).empty());
    // The table has 20 data rows, but the part holds only the header row.
    const CellMatrix part = data_partition(numbered_table(20), range_of({{1.5}, {-0.5}}), CellMatrix(CellValue(2.0)),
                                           CellMatrix(CellValue(11.0)));
    EXPECT_EQ(part.RowsInStructure(), 1u);
}

TEST(DataPartition, HeaderOnlyTableGivesItsHeader) {
    // With no data rows there is nothing to draw, so part 1 is the header alone.
    CellMatrix part = data_partition(range_of({{"a", "b"}}), three_parts, CellMatrix(CellValue(1.0)), CellMatrix(CellValue(5.0)));
    ASSERT_EQ(part.RowsInStructure(), 1u);
    EXPECT_EQ(part(0, 1), CellValue("b"));
}

TEST(DataPartition, FailuresInTheirOrder) {
    const CellMatrix table = numbered_table(5);
    const CellMatrix one(CellValue(1.0)), empty(CellValue{});
    struct Case {
        CellMatrix partition, part, seed;
        const char* message;
    };
    // Checks in order: shape, numeric cells, at least two proportions, a sum of 1, a numeric part,
    // part above 0, part no larger than the count, then the seed. An empty seed and 1e10 are
    // rejected, while seed 0 is accepted in the earlier test.
    const Case cases[] = {
        {range_of({{0.5, 0.5}, {0.0, 0.0}}), one, one, "Data must be in 1 row or 1 column"},
        // a cell that is not a number gets a real message, not an empty text
        {range_of({{0.5, "x"}}), empty, empty, "Input partition must hold a number in every cell"},
        {range_of({{0.5, E}}), one, one, "Input partition must hold a number in every cell"},
        {range_of({{1.0}}), empty, empty, "The number of partitions must be larger than 1"},
        {empty, one, one, "The number of partitions must be larger than 1"},
        {range_of({{0.5, 0.4}}), empty, empty, "Sum of partitions must be 1"},
        {three_parts, empty, one, "part must be a part of partition"},
        {three_parts, range_of({{"2"}}), one, "part must be a part of partition"},
        {three_parts, CellMatrix(CellValue(0.0)), empty, "part must be larger than 0"},
        {three_parts, CellMatrix(CellValue(4.0)), empty, "part must be less than or equal to the number of partitions"},
        {three_parts, one, empty, "Input seed must be a non-negative integer"},
        {three_parts, one, CellMatrix(CellValue(-1.0)), "Input seed must be a non-negative integer"},
        {three_parts, one, CellMatrix(CellValue(1e10)), "Input seed must be a non-negative integer"},
    };
    for (const Case& c : cases) EXPECT_EQ(failure_of([&] { data_partition(table, c.partition, c.part, c.seed); }), c.message);
}
