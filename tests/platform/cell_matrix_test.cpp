/*
 * Tests CellValue, which holds exactly one kind of Excel value, and CellMatrix in three forms:
 * owned cells, a view read in place over an XLOPER12 array, and a row-major block of doubles.
 * NumberAt and CellAt read any form without changing it. Taking a view's cell by reference makes
 * its cells once, and writing into a block turns it into cells. Copying a view yields owned cells,
 * and PushBottom stacks tables at the wider width with empty gaps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/xlcall.h"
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

// A 1 x 2 table over a 2 x 3 one gives 3 x 3; row 0 gets an empty third cell, and below's (1, 2)
// lands at (2, 2).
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
    // A narrower table below keeps the width at 3 and fills its missing cells empty.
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
    // Each value answers yes to exactly one kind test: an empty narrow string is still a string,
    // and false is still a boolean.
    for (const Case& c : cases) {
        EXPECT_EQ(c.v.IsANumber(), c.number);
        EXPECT_EQ(c.v.IsAString(), c.narrow);
        EXPECT_EQ(c.v.IsAWstring(), c.wide);
        EXPECT_EQ(c.v.IsBoolean(), c.boolean);
        EXPECT_EQ(c.v.IsError(), c.error);
        EXPECT_EQ(c.v.IsEmpty(), c.empty);
    }
}

namespace {

// One Excel value of each kind a range may hold, with the cell it stands for.
struct ExcelCells {
    std::u16string text = u"\x02" u"a\u0141";  // length-prefixed; one unit above 255
    XLOPER12 elements[8] = {};
    std::vector<CellValue> expected;

    ExcelCells() {
        elements[0].xltype = xltypeNum;
        elements[0].val.num = 2.5;
        elements[1].xltype = xltypeInt;
        elements[1].val.w = -3;
        elements[2].xltype = xltypeStr;
        // Points into text, which the same object owns, so the element stays valid as long as the
        // ExcelCells does.
        elements[2].val.str = text.data();
        elements[3].xltype = xltypeStr;  // no text at all reads as an empty one
        // The free flag beside xltypeBool must not change the kind: the cell still reads as true.
        elements[4].xltype = xltypeBool | xlbitXLFree;
        elements[4].val.xbool = 1;
        elements[5].xltype = xltypeErr;
        elements[5].val.err = xlerrNA;
        elements[6].xltype = xltypeNil;
        elements[7].xltype = xltypeMissing;
        // The integer reads as the number -3.0, strings as wide strings without their length unit,
        // and nil and missing as empty cells.
        expected = {CellValue(2.5),           CellValue(-3.0), CellValue(std::u16string(u"a\u0141")),
                    CellValue(std::u16string()), CellValue(true), CellValue(CellError{42}),
                    CellValue(),              CellValue()};
    }
};

}  // namespace

TEST(CellMatrix, AnExcelArrayIsReadInPlaceAsTheCellsItStandsFor) {
    ExcelCells excel;
    // Two rows of four: element k stands at row k / 4, column k % 4.
    const CellMatrix view = CellMatrix::FromExcelArray(excel.elements, 2, 4);
    const CellMatrix copy(view);
    for (std::size_t k = 0; k < 8; ++k) {
        double x = -1;
        // Only the number and the integer answer NumberAt, which then fills x.
        EXPECT_EQ(view.NumberAt(k / 4, k % 4, x), k < 2) << k;
        if (k < 2) EXPECT_EQ(x, excel.expected[k].NumericValue());
        EXPECT_EQ(view.CellAt(k / 4, k % 4), excel.expected[k]) << k;
    }
    EXPECT_EQ(view.CellsIfMade(), nullptr);  // reading made no cells

    // The copy owns its cells; the view still reads the array.
    excel.elements[0].val.num = 7.0;
    double x;
    ASSERT_TRUE(view.NumberAt(0, 0, x));
    EXPECT_EQ(x, 7.0);
    ASSERT_NE(copy.CellsIfMade(), nullptr);
    for (std::size_t k = 0; k < 8; ++k) EXPECT_EQ(copy(k / 4, k % 4), excel.expected[k]) << k;

    // Asking for a cell by reference makes the cells once, from the array as it is then.
    EXPECT_EQ(view(0, 0).NumericValue(), 7.0);
    EXPECT_NE(view.CellsIfMade(), nullptr);
    // Once made, the view's cells no longer follow the array, so 8 is not seen.
    excel.elements[0].val.num = 8.0;
    EXPECT_EQ(view(0, 0).NumericValue(), 7.0);
    EXPECT_EQ(view(1, 1), excel.expected[5]);
}

TEST(CellMatrix, ABlockOfNumbersStaysOneUntilACellIsWritten) {
    // Row-major order: row 1 starts at the fourth value, so (1, 0) is 4 and (0, 2) is 3.
    CellMatrix block = CellMatrix::FromNumbers(2, 3, {1, 2, 3, 4, 5, 6});
    ASSERT_NE(block.NumbersIfBlock(), nullptr);
    double x;
    ASSERT_TRUE(block.NumberAt(1, 0, x));
    EXPECT_EQ(x, 4.0);
    EXPECT_EQ(block.CellAt(0, 2), CellValue(3.0));

    const CellMatrix t = block.Transposed();
    ASSERT_EQ(t.RowsInStructure(), 3u);
    ASSERT_EQ(t.ColumnsInStructure(), 2u);
    ASSERT_NE(t.NumbersIfBlock(), nullptr);
    const std::vector<double> transposed(t.NumbersIfBlock(), t.NumbersIfBlock() + 6);
    // Transposing the 2 x 3 block gives rows (1, 4), (2, 5), (3, 6), and the result is still a
    // block.
    EXPECT_EQ(transposed, (std::vector<double>{1, 4, 2, 5, 3, 6}));

    // Writing text into a block turns it into cells, and every other value is kept.
    block(0, 1) = "b";
    EXPECT_EQ(block.NumbersIfBlock(), nullptr);
    EXPECT_EQ(block(0, 0).NumericValue(), 1.0);
    EXPECT_EQ(block(0, 1).StringValue(), "b");
    EXPECT_EQ(block(1, 2).NumericValue(), 6.0);

    CellMatrix top = CellMatrix::FromNumbers(1, 1, {9});
    // Stacking a 1 x 2 block under a 1 x 1 one widens the result to two columns, leaving (0, 1)
    // empty.
    top.PushBottom(CellMatrix::FromNumbers(1, 2, {7, 8}));
    ASSERT_EQ(top.ColumnsInStructure(), 2u);
    EXPECT_EQ(top(0, 0).NumericValue(), 9.0);
    EXPECT_TRUE(top(0, 1).IsEmpty());
    EXPECT_EQ(top(1, 1).NumericValue(), 8.0);

    EXPECT_THROW(CellMatrix::FromNumbers(2, 2, {1, 2, 3}), xlw::XlfGeneralException);
}

TEST(CellMatrix, TransposingKeepsEveryCellOfEveryForm) {
    ExcelCells excel;
    const CellMatrix view = CellMatrix::FromExcelArray(excel.elements, 2, 4);
    const CellMatrix copy(view);
    for (const CellMatrix* table : {&view, &copy}) {
        const CellMatrix t = table->Transposed();
        ASSERT_EQ(t.RowsInStructure(), 4u);
        ASSERT_EQ(t.ColumnsInStructure(), 2u);
        // Cell (i, j) of the original sits at (j, i) of the transpose, for the view and the copy
        // alike.
        for (std::size_t k = 0; k < 8; ++k) EXPECT_EQ(t(k % 4, k / 4), excel.expected[k]) << k;
    }
    // Numbers only (an integer among them): the transposed view is a block of numbers.
    const CellMatrix numbers = CellMatrix::FromExcelArray(excel.elements, 2, 1).Transposed();
    ASSERT_NE(numbers.NumbersIfBlock(), nullptr);
    EXPECT_EQ(numbers.NumbersIfBlock()[0], 2.5);
    EXPECT_EQ(numbers.NumbersIfBlock()[1], -3.0);
}
