// Conversions of Excel values in a program that exports no Excel callback: every call into
// Excel is refused with "command failed", which the failure text must name with the argument.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/xlw/XlfException.h"
#include "platform/xlw/XlfOper.h"

namespace {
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
    EXPECT_EQ(failure_text([&] { xlw::XlfOper(&number).AsString("filename"); }),
              "command failed, filename Conversion to String");
    XLOPER12 reference{};
    reference.xltype = xltypeSRef;
    reference.val.sref.count = 1;
    EXPECT_EQ(failure_text([&] { xlw::XlfOper(&reference).AsCellMatrix("inputData"); }),
              "command failed, inputData Conversion to CellMatrix");
}

TEST(XlfOper, ValuesOfOtherTypesAreRefusedInRanges) {
    XLOPER12 flow{};
    flow.xltype = xltypeFlow;
    EXPECT_EQ(failure_text([&] { xlw::XlfOper(&flow).AsCellMatrix("inputData"); }),
              "Unsupported type in CellMatrix conversion");
    XLOPER12 elements[2] = {};
    elements[0].xltype = xltypeNum;
    elements[1].xltype = xltypeStr | xltypeInt;  // big data
    XLOPER12 array{};
    array.xltype = xltypeMulti;
    array.val.array.lparray = elements;
    array.val.array.rows = 1;
    array.val.array.columns = 2;
    EXPECT_EQ(failure_text([&] { xlw::XlfOper(&array).AsCellMatrix("inputData"); }),
              "Unsupported type in CellMatrix conversion");
}
