// Conversions of Excel values in a program that exports no Excel callback: every call into
// Excel is refused with "command failed", which the failure text must name with the argument.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>
#include <string>

#include "platform/xlw/XlfException.h"
#include "platform/xlw/TempMemory.h"
#include "platform/xlw/XlfOper.h"

namespace {
// Returns the exception's text, or "no failure", so a missing throw shows up as a text mismatch
// rather than passing.
std::string failure_text(const std::function<void()>& convert) {
    try {
        convert();
    } catch (const xlw::XlfGeneralException& e) {
        return e.what();
    }
    return "no failure";
}
}  // namespace

TEST(XlfOper, RefusedConversionsNameTheArgument) {
    XLOPER12 number{};
    number.xltype = xltypeNum;
    number.val.num = 2.5;
    // Turning a number into text goes through a call into Excel, so the failure names the argument
    // and the conversion.
    EXPECT_EQ(failure_text([&] { xlw::XlfOper(&number).AsString("filename"); }),
              "command failed, filename Conversion to String");
    XLOPER12 reference{};
    // A single reference needs Excel to read its cells, so the CellMatrix conversion fails the
    // same way.
    reference.xltype = xltypeSRef;
    reference.val.sref.count = 1;
    EXPECT_EQ(failure_text([&] { xlw::XlfOper(&reference).AsCellMatrix("inputData"); }),
              "command failed, inputData Conversion to CellMatrix");
}

TEST(XlfOper, ValuesOfOtherTypesAreRefusedInRanges) {
    XLOPER12 flow{};
    // A flow value is rejected with the conversion's own text, not with "command failed".
    flow.xltype = xltypeFlow;
    EXPECT_EQ(failure_text([&] { xlw::XlfOper(&flow).AsCellMatrix("inputData"); }),
              "Unsupported type in CellMatrix conversion");
    XLOPER12 elements[2] = {};
    elements[0].xltype = xltypeNum;
    // One element of type 0x0802 is enough to reject the whole array.
    elements[1].xltype = xltypeStr | xltypeInt;  // big data
    XLOPER12 array{};
    array.xltype = xltypeMulti;
    array.val.array.lparray = elements;
    array.val.array.rows = 1;
    array.val.array.columns = 2;
    EXPECT_EQ(failure_text([&] { xlw::XlfOper(&array).AsCellMatrix("inputData"); }),
              "Unsupported type in CellMatrix conversion");
}

namespace {
// An element of a result as text: its kind and value (numbers by their bits).
std::string element_text(const XLOPER12& e) {
    // The switch matches the whole xltype, so a value with a flag bit set falls to the "?" case.
    switch (e.xltype) {
        case xltypeNum: {
            std::uint64_t bits;
            std::memcpy(&bits, &e.val.num, sizeof bits);
            return "n" + std::to_string(bits);
        }
        case xltypeStr: {
            std::string text = "s";
            // str[0] holds the length, and each code unit after it is written in decimal.
            for (XCHAR k = 1; k <= e.val.str[0]; ++k) text += std::to_string(e.val.str[k]) + ",";
            return text;
        }
        case xltypeBool: return e.val.xbool ? "TRUE" : "FALSE";
        case xltypeErr: return "e" + std::to_string(e.val.err);
        default: return "?" + std::to_string(e.xltype);
    }
}

std::vector<std::string> result_texts(const CellMatrix& table, std::size_t& rows, std::size_t& columns) {
    // The scope covers the temporary memory that FromCellMatrix's result lives in, and every text
    // is copied out before the scope ends.
    xlw::TempMemoryScope scope;
    const XLOPER12* result = xlw::XlfOper::FromCellMatrix(table);
    EXPECT_EQ(result->xltype, static_cast<DWORD>(xltypeMulti));
    rows = static_cast<std::size_t>(result->val.array.rows);
    columns = static_cast<std::size_t>(result->val.array.columns);
    std::vector<std::string> texts;
    // Elements are read in row order: cell (r, c) sits at r * columns + c.
    for (std::size_t k = 0; k < rows * columns; ++k) texts.push_back(element_text(result->val.array.lparray[k]));
    return texts;
}

std::string bits_of(double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return "n" + std::to_string(bits);
}
}  // namespace

// Every form of a table leaves as the same array: numbers bit for bit, texts narrowed or wide
// as they are, empty cells as empty texts.
TEST(XlfOper, ResultsAreTheSameFromEveryForm) {
    // -0.0, 1e308 and the subnormal 5e-324 would change under any conversion that is not
    // bit-exact, and comparing the bits catches that.
    const std::vector<double> numbers = {0.1, -0.0, 1e308, -7.0, 5e-324, 3.0};
    std::vector<std::string> expected;
    for (double x : numbers) expected.push_back(bits_of(x));

    CellMatrix cells(2, 3);
    for (std::size_t k = 0; k < 6; ++k) cells(k / 3, k % 3) = numbers[k];
    XLOPER12 elements[6] = {};
    for (std::size_t k = 0; k < 6; ++k) {
        elements[k].xltype = xltypeNum;
        elements[k].val.num = numbers[k];
    }
    // Three sources of one table: cells set one by one, FromNumbers from a flat vector in row
    // order, and FromExcelArray over Excel elements.
    const CellMatrix block = CellMatrix::FromNumbers(2, 3, numbers), in_place = CellMatrix::FromExcelArray(elements, 2, 3);
    for (const CellMatrix* table : {static_cast<const CellMatrix*>(&cells), &block, &in_place}) {
        std::size_t rows, columns;
        EXPECT_EQ(result_texts(*table, rows, columns), expected);
        EXPECT_EQ(rows, 2u);
        EXPECT_EQ(columns, 3u);
    }
    // The view read in place has made no cell storage of its own, even after being converted.
    EXPECT_EQ(in_place.CellsIfMade(), nullptr);

    // Other kinds among the numbers, read in place and as cells.
    std::u16string wide = u"\x02" u"w\u0141";
    XLOPER12 mixed[6] = {};
    mixed[0].xltype = xltypeInt;
    mixed[0].val.w = 4;
    mixed[1].xltype = xltypeStr;
    mixed[1].val.str = wide.data();
    mixed[2].xltype = xltypeBool;
    mixed[2].val.xbool = 0;
    mixed[3].xltype = xltypeErr;
    mixed[3].val.err = xlerrDiv0;
    mixed[4].xltype = xltypeNil;
    mixed[5].xltype = xltypeNum;
    mixed[5].val.num = 0.5;
    // The integer 4 leaves as the number 4.0, the Nil cell as an empty text "s", and the error
    // keeps its code 7.
    const std::vector<std::string> wide_expected = {bits_of(4.0), "s119,321,", "FALSE", "e7", "s", bits_of(0.5)};
    const CellMatrix view = CellMatrix::FromExcelArray(mixed, 3, 2);
    // The copy replaces one cell with a narrow string, which leaves widened to 8211, while the
    // other five cells match the view.
    CellMatrix narrow(view);
    narrow(0, 1) = std::string("w\x96");  // Windows-1252: 0x96 is U+2013
    std::vector<std::string> narrow_expected = wide_expected;
    narrow_expected[1] = "s119,8211,";
    std::size_t rows, columns;
    // The view has 3 rows of 2 cells, read in the same row order as the elements.
    EXPECT_EQ(result_texts(view, rows, columns), wide_expected);
    EXPECT_EQ(rows, 3u);
    EXPECT_EQ(result_texts(narrow, rows, columns), narrow_expected);
}
