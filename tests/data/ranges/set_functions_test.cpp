// The set functions: elements from any range shape, texts in byte order then numbers, and
// the title and empty last cell around them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/ranges/range_functions.h"
#include "data/ranges/value_sets.h"
#include "tests/addin/range_builder.h"

using namespace velquor;

namespace {
// The cells of a one-column result as texts; numbers as "#" + value, the empty cell as "_".
std::vector<std::string> listed(const CellMatrix& m) {
    // Also checks that the result is one column; std::to_string prints six decimals, so the first
    // four characters give "1.00" for 1 and "10.0" for 10.
    EXPECT_EQ(m.ColumnsInStructure(), 1u);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < m.RowsInStructure(); ++i) {
        const CellValue& c = m(i, 0);
        if (c.IsEmpty()) out.push_back("_");
        else if (c.IsANumber()) out.push_back("#" + std::to_string(c.NumericValue()).substr(0, 4));
        else out.push_back(c.StringValue());
    }
    return out;
}
using texts = std::vector<std::string>;
const double not_a_number = std::numeric_limits<double>::quiet_NaN();
}  // namespace

TEST(SetFunctions, SetListsTextsInByteOrderThenNumbers) {
    // TRUE is listed as text and sorts between "A" and "a" by byte; the empty cell and the error
    // are left out, 3 appears once, and "_" is the empty last cell.
    const CellMatrix mixed = range_of({{"b", 3.0, "A"}, {1.0, 3.0, "a"}, {true, E, CellError{7}}});
    EXPECT_EQ(listed(set(mixed)), (texts{"Set Elements:", "A", "TRUE", "a", "b", "#1.00", "#3.00", "_"}));

    struct Case {
        CellMatrix range;
        texts expected;
    };
    // Blank-only and tab-only texts drop out with empty cells and errors. Texts sort by bytes, so
    // "10" comes before "9", while numbers sort by value; the text "1" and the number 1 are
    // distinct elements, and the wide "w" merges with the narrow "w".
    const Case cases[] = {
        {range_of({{E, CellError{7}}, {"  ", "\t"}}), {"Set Elements:", "_"}},
        {range_of({{"apple", "Apple", "Zebra"}}), {"Set Elements:", "Apple", "Zebra", "apple", "_"}},
        {range_of({{"9", "10", 10.0, 9.0}}), {"Set Elements:", "10", "9", "#9.00", "#10.0", "_"}},
        {range_of({{"1"}, {1.0}}), {"Set Elements:", "1", "#1.00", "_"}},
        // trailing blanks go, leading ones stay
        {range_of({{"a", "a ", " a"}}), {"Set Elements:", " a", "a", "_"}},
        // bytes compare unsigned: 0xE9 after 'z'
        {range_of({{"\xE9t\xE9", "zoo", "Zoo"}}), {"Set Elements:", "Zoo", "zoo", "\xE9t\xE9", "_"}},
        {range_of({{std::u16string(u"w"), "w"}}), {"Set Elements:", "w", "_"}},
    };
    for (const Case& c : cases) EXPECT_EQ(listed(set(c.range)), c.expected);
}

TEST(SetFunctions, TwoSetFunctions) {
    const CellMatrix first = range_of({{"x", 1.0, "y"}, {2.0, "x", 2.0}});
    const CellMatrix second = range_of({{"y", "z"}, {2.0, 3.0}});
    const CellMatrix spelled = range_of({{"1", "2"}});
    const CellMatrix numbers = range_of({{1.0, 2.0}});
    // A union of a range with itself lists each element once; intersection matches texts only with
    // texts, so "1" and "2" share nothing with the numbers 1 and 2.
    EXPECT_EQ(listed(set_union(first, second)), (texts{"Set Union Elements:", "x", "y", "z", "#1.00", "#2.00", "#3.00", "_"}));
    EXPECT_EQ(listed(set_union(first, first)), (texts{"Set Union Elements:", "x", "y", "#1.00", "#2.00", "_"}));
    EXPECT_EQ(listed(set_intersection(first, second)), (texts{"Set Intersection Elements:", "y", "#2.00", "_"}));
    EXPECT_EQ(listed(set_intersection(spelled, numbers)), (texts{"Set Intersection Elements:", "_"}));
    EXPECT_EQ(listed(set_difference(first, second)), (texts{"Set Difference Elements:", "x", "#1.00", "_"}));
    EXPECT_EQ(listed(set_difference(second, first)), (texts{"Set Difference Elements:", "z", "#3.00", "_"}));
    EXPECT_EQ(listed(set_difference(first, first)), (texts{"Set Difference Elements:", "_"}));
}

TEST(ValueSets, NumbersUnderAStrictWeakOrder) {
    // NaN sorts after every number and repeats collapse; 0 and -0 are one element.
    const value_set s = make_value_set({}, {not_a_number, 2.0, -0.0, not_a_number, 0.0, -1.0, not_a_number});
    ASSERT_EQ(s.numbers.size(), 4u);
    EXPECT_EQ(s.numbers[0], -1.0);
    EXPECT_EQ(s.numbers[1], 0.0);
    EXPECT_FALSE(std::signbit(s.numbers[1]));
    EXPECT_EQ(s.numbers[2], 2.0);
    EXPECT_TRUE(std::isnan(s.numbers[3]));
    const value_set other = make_value_set({}, {not_a_number, 2.0});
    // NaN is counted in the intersection, so under this order NaN matches NaN even though NaN ==
    // NaN is false; the difference leaves -1 and 0.
    EXPECT_EQ(set_intersection_of(s, other).numbers.size(), 2u);
    EXPECT_EQ(set_difference_of(s, other).numbers, (std::vector<double>{-1.0, 0.0}));
    // Returning false for NaN against itself keeps the order irreflexive, as a strict weak order
    // must be.
    EXPECT_FALSE(number_before(not_a_number, not_a_number));
    EXPECT_TRUE(number_before(1e308, not_a_number));
}
