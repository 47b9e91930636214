// Primes by trial division: the kernel's steps and the worksheet table.
#include <gtest/gtest.h>

#include "core/sheet_limits.h"
#include "numeric/prime_numbers.h"
#include "numeric/primes.h"
#include "tests/addin/range_builder.h"

using namespace velquor;

TEST(AppendNextPrime, ExtendsTheListByTheNextPrime) {
    struct test_case {
        std::vector<std::uint32_t> list;
        std::uint32_t next;
    };
    // Each list holds, in ascending order from 2, every prime below the expected next one, and an
    // empty list yields 2.
    const test_case cases[] = {
        {{}, 2},
        {{2}, 3},                  // 2 exceeds the root 1 of 3
        {{2, 3}, 5},               // 4 falls on 2
        {{2, 3, 5, 7}, 11},        // 8, 9 and 10 fall
        {{2, 3, 5, 7, 11, 13, 17, 19, 23}, 29},  // 25 and 27 fall on 5 and 3
    };
    for (test_case c : cases) {
        const std::size_t before = c.list.size();
        // The new prime is both returned and appended.
        EXPECT_EQ(append_next_prime(c.list), c.next);
        ASSERT_EQ(c.list.size(), before + 1);
        EXPECT_EQ(c.list.back(), c.next);
    }
}

TEST(AppendNextPrime, TheTenThousandthPrime) {
    std::vector<std::uint32_t> primes;
    for (int i = 0; i < 10000; ++i) append_next_prime(primes);
    EXPECT_EQ(primes.back(), 104729u);
    // Index 999 holds the thousandth prime.
    EXPECT_EQ(primes[999], 7919u);
}

TEST(PrimeNumbers, NumberedTableUnderAHeader) {
    struct test_case {
        double n;
        std::size_t count;
        double last;
    };
    // A count of 2.9 gives two primes, so the fraction is dropped, while 0.5 is refused in the
    // next test.
    const test_case cases[] = {{1, 1, 2}, {5, 5, 11}, {10, 10, 29}, {25, 25, 97}, {2.9, 2, 3}};
    for (const test_case& c : cases) {
        CellMatrix table = prime_numbers(range_of({{c.n}}));
        // The table has a header row plus one numbered row per prime, with no trailing empty row.
        ASSERT_EQ(table.RowsInStructure(), c.count + 1) << c.n;
        ASSERT_EQ(table.ColumnsInStructure(), 2u);
        EXPECT_EQ(table(0, 0), CellValue("#"));
        EXPECT_EQ(table(0, 1), CellValue("Prime Numbers"));
        for (std::size_t i = 1; i <= c.count; ++i) EXPECT_EQ(table(i, 0), CellValue(double(i)));
        EXPECT_EQ(table(c.count, 1), CellValue(c.last)) << c.n;
    }
}

TEST(PrimeNumbers, EveryBadCountHasTheOneText) {
    // 1e10 and the boolean true get the same text as zero, negative, empty, text or two-cell
    // inputs.
    for (const CellMatrix& n : {range_of({{0.5}}), range_of({{0.0}}), range_of({{-3.0}}), range_of({{E}}),
                                range_of({{"ten"}}), range_of({{1.0, 2.0}}), range_of({{1e10}}), range_of({{true}})})
        EXPECT_EQ(failure_of([&] { prime_numbers(n); }), "Input numPrimeNumbers must be a positive integer");
}

// A count whose numbered table cannot fit the sheet is refused before any prime is sought.
TEST(PrimeNumbers, CountsBeyondTheSheetAreRefusedFirst) {
    // 1048576 primes under the header need 1048577 rows.
    EXPECT_EQ(failure_of([] { prime_numbers(range_of({{1048576.0}})); }), result_too_large_message(1048577, 2));
    // 2147483647 passes the integer check, and the row count 2147483648 is reported in full.
    EXPECT_EQ(failure_of([] { prime_numbers(range_of({{2147483647.0}})); }), result_too_large_message(2147483648, 2));
}
