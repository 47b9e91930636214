// The three worksheet functions: table layouts, defaults, every message in its order, the
// clock seed, and sizes too large for a table.
#include <gtest/gtest.h>

#include "core/sheet_limits.h"
#include "sequences/sequence_functions.h"
#include "sequences/uniform_draw.h"
#include "tests/addin/range_builder.h"

using namespace velquor;

namespace {
// Wraps one value as a one-cell argument; every single-value input here refuses a wider range such
// as two_cells with its own message.
CellMatrix one(const CellValue& v) { return CellMatrix(v); }
// Stands for a left-out argument: Sobol and Halton then take dimension 1, Latin_hypercube its
// default seed and symbol, while a left-out count of numbers gives the numbers message.
const CellMatrix omitted = CellMatrix(E);
const CellMatrix two_cells = range_of({{1.0, 2.0}});

// Returns a sentinel for cells that hold no text, so a symbol written as a number or a truth value
// must have become text to match its expected mark.
std::string text_at(const CellMatrix& m, std::size_t r, std::size_t c) {
    return m(r, c).IsAString() ? m(r, c).StringValue() : "(not a text)";
}
}  // namespace

TEST(PointTables, SobolAndHaltonLayouts) {
    const CellMatrix sobol = Sobol_numbers(one(4.0), one(2.0));
    // Rows are numbers + 1 for the header, columns dimension + 1 for the index column: 4 points in
    // 2 dimensions give 5 x 3.
    EXPECT_EQ(sobol.RowsInStructure(), 5u);
    EXPECT_EQ(sobol.ColumnsInStructure(), 3u);
    const CellValue expected[5][3] = {
        {"#", "Sobol_1", "Sobol_2"}, {1, 0.5, 0.5}, {2, 0.75, 0.25}, {3, 0.25, 0.75}, {4, 0.375, 0.375}};
    for (std::size_t r = 0; r < 5; ++r)
        for (std::size_t c = 0; c < 3; ++c) EXPECT_EQ(sobol(r, c), expected[r][c]) << r << ", " << c;

    // A left-out dimension is 1; 2.9 counts as 2.
    const CellMatrix single = Sobol_numbers(one(4.0), omitted);
    // With dimension 1 the table is the index column plus one point column.
    EXPECT_EQ(single.ColumnsInStructure(), 2u);
    EXPECT_EQ(single(4, 1), CellValue(0.375));
    // 2.9 truncates to 2, so the table has 2 + 1 = 3 columns.
    EXPECT_EQ(Sobol_numbers(one(1.0), one(2.9)).ColumnsInStructure(), 3u);
    // 1111 is the largest dimension Sobol accepts; its first point is 0.5 in every column, here
    // the last.
    const CellMatrix widest = Sobol_numbers(one(1.0), one(1111.0));
    EXPECT_EQ(widest.ColumnsInStructure(), 1112u);
    EXPECT_EQ(widest(0, 1111), CellValue("Sobol_1111"));
    EXPECT_EQ(widest(1, 1111), CellValue(0.5));

    const CellMatrix halton = Halton_numbers(one(1.0), omitted);
    EXPECT_EQ(halton.RowsInStructure(), 2u);
    EXPECT_EQ(halton.ColumnsInStructure(), 2u);
    EXPECT_EQ(halton(0, 0), CellValue("#"));
    EXPECT_EQ(halton(0, 1), CellValue("Halton_1"));
    EXPECT_EQ(halton(1, 0), CellValue(1));
    EXPECT_EQ(halton(1, 1), CellValue(0.5));
    // Halton has no dimension cap: 2.9 gives 2 points and 3 rows, and column 1112 uses the 1112th
    // prime, 8941, written as 2 * (1 / 8941) to round exactly as the generator does.
    const CellMatrix wide = Halton_numbers(one(2.9), one(1112.0));
    EXPECT_EQ(wide.RowsInStructure(), 3u);
    EXPECT_EQ(wide(0, 1112), CellValue("Halton_1112"));
    EXPECT_EQ(wide(2, 1112), CellValue(2 * (1.0 / 8941)));
}

// The numbers argument is checked first, then the dimension, then Sobol's maximum, then the table
// size: {0, 0} reports only the numbers message, and 2147483648 is one past the largest int.
TEST(PointTables, MessagesInTheirOrder) {
    const std::string numbers = "Input numbers must be a positive integer";
    const std::string dimension = "Input dimension must be a positive integer";
    const std::string maximum = "The maximum dimension is 1111";
    struct test_case {
        CellMatrix numbers, dimension;
        std::string sobol, halton;
    } cases[] = {
        {omitted, one(2.0), numbers, numbers},
        {one(0.99), one(2.0), numbers, numbers},
        {one(-5.0), one(2.0), numbers, numbers},
        {one("5"), one(2.0), numbers, numbers},
        {one(true), one(2.0), numbers, numbers},
        {two_cells, one(2.0), numbers, numbers},
        {one(2147483648.0), one(2.0), numbers, numbers},
        {one(0.0), one(0.0), numbers, numbers},
        {one(3.0), one(0.5), dimension, dimension},
        {one(3.0), one(-1.0), dimension, dimension},
        {one(3.0), one("a"), dimension, dimension},
        {one(3.0), two_cells, dimension, dimension},
        {one(3.0), one(2147483648.0), dimension, dimension},
        {one(3.0), one(1112.0), maximum, "(no failure)"},
        {one(3.0), one(5000.0), maximum, "(no failure)"},
        // Sizes formed in 64 bits: no wrapped count + 1.
        {one(2147483647.0), one(2147483647.0), maximum, "The result table is too large"},
    };
    for (const test_case& c : cases) {
        // failure_of yields "(no failure)" when the call returns normally, so cases that should
        // succeed use that string.
        EXPECT_EQ(failure_of([&] { Sobol_numbers(c.numbers, c.dimension); }), c.sobol);
        EXPECT_EQ(failure_of([&] { Halton_numbers(c.numbers, c.dimension); }), c.halton);
    }
}

TEST(LatinHypercube, ReportLayouts) {
    // With n points the block above the squares has n + 6 rows: title, blank, header, n point
    // rows, blank, "Latin Squares", blank; one point gives 7.
    const CellMatrix smallest = Latin_hypercube(one(1.0), one(1.0), omitted, omitted);
    ASSERT_EQ(smallest.RowsInStructure(), 7u);
    ASSERT_EQ(smallest.ColumnsInStructure(), 2u);
    EXPECT_EQ(smallest(0, 0), CellValue("Latin Hypercube Sampling"));
    EXPECT_EQ(smallest(2, 0), CellValue("Points"));
    EXPECT_EQ(smallest(2, 1), CellValue("x1"));
    EXPECT_EQ(smallest(3, 0), CellValue(1));
    EXPECT_EQ(smallest(3, 1), CellValue(1));
    EXPECT_EQ(smallest(5, 0), CellValue("Latin Squares"));
    for (std::size_t r : {1u, 4u, 6u}) EXPECT_TRUE(smallest(r, 0).IsEmpty() && smallest(r, 1).IsEmpty()) << r;

    // One point in two dimensions adds one square of n + 2 = 3 rows at row 7: header, one labelled
    // row, blank. The width is max(d, n) + 1 = 3, so column 2 stays empty.
    const CellMatrix pair = Latin_hypercube(one(1.0), one(2.0), omitted, omitted);
    ASSERT_EQ(pair.RowsInStructure(), 10u);
    ASSERT_EQ(pair.ColumnsInStructure(), 3u);
    EXPECT_EQ(pair(7, 0), CellValue("x1\\x2"));
    EXPECT_EQ(pair(7, 1), CellValue(1));
    EXPECT_EQ(pair(8, 0), CellValue(1));
    EXPECT_EQ(pair(8, 1), CellValue("X"));
    EXPECT_TRUE(pair(7, 2).IsEmpty() && pair(8, 2).IsEmpty() && pair(9, 0).IsEmpty());

    // Four points in three dimensions: squares at rows 10, 16 and 22 marking the points.
    const CellMatrix report = Latin_hypercube(one(4.0), one(3.0), one(7.0), omitted);
    // 4 + 6 = 10 rows, then three pairs of 4 + 2 rows, giving 28 rows and max(3, 4) + 1 = 5
    // columns.
    ASSERT_EQ(report.RowsInStructure(), 28u);
    ASSERT_EQ(report.ColumnsInStructure(), 5u);
    EXPECT_EQ(report(2, 3), CellValue("x3"));
    EXPECT_EQ(report(8, 0), CellValue("Latin Squares"));
    int points[4][3];
    for (int p = 0; p < 4; ++p)
        for (int i = 0; i < 3; ++i) points[p][i] = static_cast<int>(report(3 + p, 1 + i).NumericValue());
    const struct {
        std::size_t top;
        int i, j;
        const char* title;
    } squares[] = {{10, 0, 1, "x1\\x2"}, {16, 0, 2, "x1\\x3"}, {22, 1, 2, "x2\\x3"}};
    for (const auto& s : squares) {
        EXPECT_EQ(report(s.top, 0), CellValue(s.title));
        int marks = 0;
        // In each square, row k and column c take an X exactly when some point has value k in
        // dimension i and c in dimension j.
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(report(s.top, k), CellValue(k));
            EXPECT_EQ(report(s.top + k, 0), CellValue(k));
            for (int c = 1; c <= 4; ++c) {
                bool point_here = false;
                for (const auto& p : points) point_here |= p[s.i] == k && p[s.j] == c;
                EXPECT_EQ(report(s.top + k, c), point_here ? CellValue("X") : CellValue()) << s.title;
                marks += point_here;
            }
        }
        // Four marks mean four distinct cells, since the points differ in every dimension.
        EXPECT_EQ(marks, 4);
        EXPECT_TRUE(report(s.top + 5, 0).IsEmpty());
    }

    const CellMatrix narrow = Latin_hypercube(one(2.0), one(5.0), omitted, omitted);
    // 2 + 6 = 8 rows plus ten pairs of 2 + 2 rows gives 48; the pair x4 and x5 is the tenth, so
    // its top is row 8 + 9 * 4 = 44.
    ASSERT_EQ(narrow.RowsInStructure(), 48u);
    ASSERT_EQ(narrow.ColumnsInStructure(), 6u);
    EXPECT_EQ(narrow(2, 5), CellValue("x5"));
    EXPECT_EQ(narrow(8 + 9 * 4, 0), CellValue("x4\\x5"));
    // With two points the squares use only columns 1 and 2; the width of 6 comes from the five
    // dimensions.
    for (std::size_t r = 8; r < 48; ++r)
        for (std::size_t c = 3; c < 6; ++c) EXPECT_TRUE(narrow(r, c).IsEmpty()) << r << ", " << c;
}

TEST(LatinHypercube, SeedsAndSymbols) {
    const CellMatrix by_default = Latin_hypercube(one(6.0), one(3.0), omitted, omitted);
    // Seed 100.9 truncates to 100, and its points match the left-out seed's.
    EXPECT_EQ(Latin_hypercube(one(6.0), one(3.0), one(100.0), omitted).RowsInStructure(), by_default.RowsInStructure());
    for (std::size_t r = 3; r < 9; ++r)
        for (std::size_t c = 1; c < 4; ++c)
            EXPECT_EQ(Latin_hypercube(one(6.0), one(3.0), one(100.9), omitted)(r, c), by_default(r, c));

    // Seed 0 (or what truncates to it) takes clock seeds: designs of 30 points differ.
    auto design = [](const CellValue& seed) {
        const CellMatrix m = Latin_hypercube(one(30.0), one(2.0), one(seed), omitted);
        std::vector<double> values;
        // Coordinates are at most 30, so x1 * 100 + x2 tells every point apart.
        for (std::size_t r = 3; r < 33; ++r) values.push_back(m(r, 1).NumericValue() * 100 + m(r, 2).NumericValue());
        return values;
    };
    EXPECT_NE(design(0.0), design(0.7));
    // -0.5 also truncates to 0, so it draws clock seeds instead of raising the seed message.
    EXPECT_NE(design(-0.5), design(0.0));

    // Each symbol appears as text in the single marked cell, row 8 and column 1, for one point in
    // two dimensions; a number is shown in its shortest form and a truth value as TRUE.
    for (auto [symbol, mark] : {std::pair{CellValue(7.0), "7"}, {CellValue(true), "TRUE"}, {CellValue(0.25), "0.25"},
                                {CellValue(""), ""}, {CellValue("o"), "o"}}) {
        const CellMatrix marked = Latin_hypercube(one(1.0), one(2.0), omitted, one(symbol));
        EXPECT_EQ(text_at(marked, 8, 1), mark);
    }
}

TEST(LatinHypercube, ClockSeedsAreSignedAndUsable) {
    // Static storage lets the capture-free lambda below reach the list.
    static std::vector<std::uint32_t> draws;
    auto source = []() -> std::uint32_t {
        const std::uint32_t v = draws.back();
        draws.pop_back();
        return v;
    };
    // From the back: 0 and 2147483647 are skipped, then 0x80000001 read as signed is -2147483647
    // and is skipped too; 12345 is returned.
    draws = {12345u, 0x80000001u, 2147483647u, 0u};  // taken from the back
    EXPECT_EQ(usable_clock_seed(source), 12345);
    draws = {0xFFFFFFFFu, 0u};
    // After 0 is skipped, 0xFFFFFFFF read as a signed 32-bit value is -1.
    EXPECT_EQ(usable_clock_seed(source), -1);
    draws = {0x80000000u};
    // 0x80000000 becomes the smallest int, written as -2147483647 - 1 because 2147483648 is not an
    // int literal.
    EXPECT_EQ(usable_clock_seed(source), -2147483647 - 1);
}

TEST(LatinHypercube, MessagesInTheirOrder) {
    const std::string numbers = "Input numbers must be a positive integer";
    const std::string dimension = "Input dimension must be a positive integer";
    const std::string seed = "Input seed must be a non-negative integer";
    const std::string symbol = "Input symbol must be a single cell";
    // Order: numbers, dimension, seed, the unusable-seed failure from drawing the design, then the
    // symbol.
    const std::string unusable = "The seed cannot be used for Latin hypercube sampling; choose another seed";
    struct test_case {
        CellMatrix numbers, dimension, seed, symbol;
        std::string message;
    } cases[] = {
        {one(0.0), one(0.0), one(-1.0), two_cells, numbers},
        {one(-3.0), one(2.0), omitted, omitted, numbers},
        {one(0.5), one(2.0), omitted, omitted, numbers},
        {one(1e10), one(2.0), omitted, omitted, numbers},
        {one("a"), one(2.0), omitted, omitted, numbers},
        {omitted, one(2.0), omitted, omitted, numbers},
        {two_cells, one(2.0), omitted, omitted, numbers},
        {one(3.0), one(0.0), one(-1.0), omitted, dimension},
        {one(3.0), omitted, omitted, omitted, dimension},
        {one(3.0), one(2.0), one(-1.0), two_cells, seed},
        {one(3.0), one(2.0), one(1e10), omitted, seed},
        {one(3.0), one(2.0), one("a"), omitted, seed},
        {one(3.0), one(2.0), two_cells, omitted, seed},
        // The design is drawn before the symbol is read.
        {one(3.0), one(2.0), one(2147483647.0), two_cells, unusable},
        {one(3.0), one(2.0), omitted, two_cells, symbol},
        {one(3.0), one(2.0), omitted, CellMatrix(2, 1), symbol},
        // A user seed of 2147483647 still completes one dimension of two points.
        {one(2.0), one(1.0), one(2147483647.0), omitted, "(no failure)"},
        // Sizes formed in 64 bits: the report of every pair of dimensions, the design.
        {one(2147483647.0), one(2147483647.0), omitted, omitted, "The result table is too large"},
        {one(500000000.0), one(1.0), omitted, omitted, "The Latin hypercube design is too large"},
    };
    for (const test_case& c : cases)
        EXPECT_EQ(failure_of([&] { Latin_hypercube(c.numbers, c.dimension, c.seed, c.symbol); }), c.message);
}

// A table larger than the sheet is refused before any point is drawn: Halton_numbers(20, 1048577)
// took seconds and a gigabyte, Latin_hypercube(20000, 2) hours. The arguments' own messages, and
// the tables' limits on memory, come first.
TEST(SequenceTables, TablesBeyondTheSheetAreRefusedBeforeThePoints) {
    // The message carries the full table size, header row and index column included: 20 points in
    // 1048577 dimensions give 21 x 1048578.
    EXPECT_EQ(failure_of([] { Halton_numbers(one(20.0), one(1048577.0)); }), result_too_large_message(21, 1048578));
    EXPECT_EQ(failure_of([] { Halton_numbers(one(1048576.0), omitted); }), result_too_large_message(1048577, 2));
    EXPECT_EQ(failure_of([] { Sobol_numbers(one(1048576.0), one(3.0)); }), result_too_large_message(1048577, 4));
    EXPECT_EQ(failure_of([] { Sobol_numbers(one(2000000000.0), one(1111.0)); }),
              result_too_large_message(2000000001, 1112));
    // The dimension maximum is reported before the oversize table.
    EXPECT_EQ(failure_of([] { Sobol_numbers(one(1048576.0), one(1112.0)); }), "The maximum dimension is 1111");
    EXPECT_EQ(failure_of([] { Halton_numbers(one(1048576.0), one(-1.0)); }), "Input dimension must be a positive integer");

    // Rows: the points' block of n + 6 and a square of n + 2 per pair; columns: max(d, n) + 1.
    const std::string symbol = "Input symbol must be a single cell";
    // Example: 1048577 points in 2 dimensions give 1048583 + 1048579 = 2097162 rows and 1048578
    // columns; 3 points in 16384 dimensions give 9 + 134209536 * 5 = 671047689 rows.
    struct test_case {
        double numbers, dimension;
        CellMatrix seed, symbol;
        std::string message;
    } cases[] = {
        {1048577, 2, one(7.0), omitted, result_too_large_message(2097162, 1048578)},
        {20000, 2, one(7.0), omitted, result_too_large_message(40008, 20001)},
        {16384, 2, one(7.0), omitted, result_too_large_message(32776, 16385)},
        {1048571, 1, omitted, omitted, result_too_large_message(1048577, 2)},
        {3, 16384, omitted, omitted, result_too_large_message(671047689, 16385)},
        {20000, 2, one(7.0), two_cells, symbol},
        {20000, 2, one(-1.0), omitted, "Input seed must be a non-negative integer"},
        {20000, 0, omitted, omitted, "Input dimension must be a positive integer"},
    };
    // The last three cases show the symbol, seed and dimension messages taking precedence over the
    // sheet limit.
    for (const test_case& c : cases)
        EXPECT_EQ(failure_of([&] { Latin_hypercube(one(c.numbers), one(c.dimension), c.seed, c.symbol); }), c.message)
            << c.numbers << " x " << c.dimension;

    // Exactly the sheet's width and height still answer.
    const CellMatrix widest = Halton_numbers(one(1.0), one(16383.0));
    // 16383 dimensions plus the index column fill exactly 16384 columns.
    ASSERT_EQ(widest.ColumnsInStructure(), 16384u);
    EXPECT_EQ(widest(0, 16383), CellValue("Halton_16383"));
    const CellMatrix tallest = Sobol_numbers(one(1048575.0), omitted);
    // 1048575 points plus the header fill exactly 1048576 rows, and the last row holds point
    // 1048575.
    ASSERT_EQ(tallest.RowsInStructure(), 1048576u);
    EXPECT_EQ(tallest(1048575, 0), CellValue(1048575));
}
