#include <gtest/gtest.h>

#include "platform/xlw/CellMatrix.h"
#include "platform/xlw/XlfException.h"

TEST(CellMatrix, BuiltTablesAreEmptyAndWiden) {
    CellMatrix empty;
    EXPECT_EQ(empty.RowsInStructure(), 0u);
    EXPECT_EQ(empty.ColumnsInStructure(), 0u);
    EXPECT_TRUE(empty.widening());
    CellMatrix table(2, 3);
    EXPECT_TRUE(table.widening());
    for (std::size_t i = 0; i < 2; ++i)
        for (std::size_t j = 0; j < 3; ++j) EXPECT_TRUE(table(i, j).IsEmpty());
}

TEST(CellMatrix, PushBottomTakesTheWiderWidthAndLeavesGapsEmpty) {
    CellMatrix top(1, 2);
    top(0, 0) = 1.0;
    top(0, 1) = std::string("a");
    CellMatrix below(2, 3);
    below(1, 2) = true;
    top.PushBottom(below);
    ASSERT_EQ(top.RowsInStructure(), 3u);
    ASSERT_EQ(top.ColumnsInStructure(), 3u);
    EXPECT_EQ(top(0, 0).NumericValue(), 1.0);
    EXPECT_EQ(top(0, 1).StringValue(), "a");
    EXPECT_TRUE(top(0, 2).IsEmpty());
    EXPECT_TRUE(top(2, 2).BooleanValue());

    CellMatrix narrow(1, 1);
    narrow(0, 0) = 7.0;
    top.PushBottom(narrow);
    ASSERT_EQ(top.RowsInStructure(), 4u);
    EXPECT_EQ(top(3, 0).NumericValue(), 7.0);
    EXPECT_TRUE(top(3, 1).IsEmpty());
}

TEST(CellMatrix, DirectAccessorsRefuseOtherKinds) {
    CellValue text(std::string("x"));
    try {
        text.NumericValue();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "non number cell asked to be a number");
    }
    EXPECT_THROW(CellValue(1.0).StringValue(), xlw::XlfGeneralException);
}

TEST(CellMatrix, KindsAreExclusive) {
    struct Case {
        CellValue v;
        bool number, narrow, wide, boolean, error, empty;
    } cases[] = {
        {CellValue(2.5), true, false, false, false, false, false},
        {CellValue(std::string("")), false, true, false, false, false, false},
        {CellValue(std::u16string(u"w")), false, false, true, false, false, false},
        {CellValue(false), false, false, false, true, false, false},
        {CellValue(CellError{42}), false, false, false, false, true, false},
        {CellValue(), false, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.v.IsANumber(), c.number);
        EXPECT_EQ(c.v.IsAString(), c.narrow);
        EXPECT_EQ(c.v.IsAWstring(), c.wide);
        EXPECT_EQ(c.v.IsBoolean(), c.boolean);
        EXPECT_EQ(c.v.IsError(), c.error);
        EXPECT_EQ(c.v.IsEmpty(), c.empty);
    }
}
