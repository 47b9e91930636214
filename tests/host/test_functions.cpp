// Worksheet functions that exist only in the test add-in VelquorTest.xll: each one drives one
// road of the frame (a failure clause, widening, a text argument, mixed argument kinds).
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "addin/frame.h"
#include "core/error.h"

using namespace velquor;

namespace {
CellMatrix table_2x2() {
    CellMatrix t(2, 2);
    t(0, 0) = 1.0;
    t(0, 1) = std::string("b");
    t(1, 0) = true;
    t(1, 1) = CellError{xlerrDiv0};
    return t;
}

const char* kind_name(const CellValue& c) {
    if (c.IsANumber()) return "number";
    if (c.IsAWstring()) return "wide text";
    if (c.IsAString()) return "text";
    if (c.IsBoolean()) return "boolean";
    if (c.IsError()) return "error";
    return "empty";
}
}  // namespace

// Blanks that end a message reach the cell as they are.
static CellMatrix test_throw_blanks() { throw velquor::error("Thrown As Characters  "); }
static CellMatrix test_throw_message() { throw velquor::error("thrown as a standard string"); }
static CellMatrix test_throw_exception() { throw std::runtime_error("a library failure"); }
static CellMatrix test_throw_bad_alloc() { throw std::bad_alloc(); }
static CellMatrix test_throw_int() { throw 42; }
// Windows-1252 bytes above 0x7F and a NUL inside the message: every byte reaches the cell.
static CellMatrix test_throw_error() { throw velquor::error(std::string("caf\xE9 \x80 a\0b", 10)); }

static CellMatrix test_table_widening() { return table_2x2(); }
static CellMatrix test_table_fixed() {
    CellMatrix t = table_2x2();
    t.set_widening(false);
    return t;
}
static CellMatrix test_table_with_empty() {
    CellMatrix t(1, 3);
    t(0, 1) = 0.0;
    return t;
}

// Texts past Excel's 32767 units, narrow and wide, and Windows-1252 bytes above 0x7F.
static CellMatrix test_long_texts() {
    CellMatrix t(1, 4);
    t(0, 0) = std::string(40000, 'a');
    t(0, 1) = std::u16string(32768, u'b');
    t(0, 2) = std::string("\x96\x80\xE9");
    t(0, 3) = std::u16string(u"w\u2013");
    return t;
}
static CellMatrix test_long_message() { throw velquor::error(std::string(33000, 'm')); }

static CellMatrix test_echo_text(const std::string& inputText) { return CellMatrix(CellValue(inputText)); }

// Each cell of the range as the kind it arrived as, then the three numbers.
// Faults on purpose when its argument is the text "abc" (a hostile value of the robustness sweep),
// so that a test can see the sweep report a call that kills its process.
static CellMatrix test_fault_on_text(const CellMatrix& value) {
    const CellValue& cell = value(0, 0);
    if ((cell.IsAString() && cell.StringValue() == "abc") || (cell.IsAWstring() && cell.WstringValue() == u"abc")) {
        volatile int* nowhere = nullptr;
        *nowhere = 1;
    }
    return CellMatrix(1, 1);
}
static CellMatrix test_mixed_kinds(const CellMatrix& inputData, double lower, double upper, double numBins) {
    CellMatrix out(inputData.RowsInStructure() + 1, inputData.ColumnsInStructure() > 3 ? inputData.ColumnsInStructure() : 3);
    for (std::size_t i = 0; i < inputData.RowsInStructure(); ++i)
        for (std::size_t j = 0; j < inputData.ColumnsInStructure(); ++j) out(i, j) = kind_name(inputData(i, j));
    std::size_t last = inputData.RowsInStructure();
    out(last, 0) = lower;
    out(last, 1) = upper;
    out(last, 2) = numBins;
    return out;
}

// The range's size and how many of its cells are of each kind (a whole column's height and its
// blank cells), read in place.
static CellMatrix test_range_census(const CellMatrix& inputData) {
    static const char* const kinds[] = {"number", "wide text", "text", "boolean", "error", "empty"};
    CellMatrix out(2, 8);
    out(0, 0) = std::string("rows");
    out(0, 1) = std::string("columns");
    out(1, 0) = static_cast<double>(inputData.RowsInStructure());
    out(1, 1) = static_cast<double>(inputData.ColumnsInStructure());
    double counts[6] = {};
    for (std::size_t i = 0; i < inputData.RowsInStructure(); ++i)
        for (std::size_t j = 0; j < inputData.ColumnsInStructure(); ++j) {
            const char* kind = kind_name(inputData.CellAt(i, j));
            for (int k = 0; k < 6; ++k) counts[k] += std::strcmp(kind, kinds[k]) == 0;
        }
    for (int k = 0; k < 6; ++k) {
        out(0, 2 + k) = std::string(kinds[k]);
        out(1, 2 + k) = counts[k];
    }
    return out;
}

// Numbers that Excel does not store as they are: NaN and the infinities (#NUM!), two subnormal
// numbers (0); then the smallest normal number, stored as it is.
static CellMatrix test_special_numbers() {
    CellMatrix out(6, 1);
    out(0, 0) = std::numeric_limits<double>::quiet_NaN();
    out(1, 0) = std::numeric_limits<double>::infinity();
    out(2, 0) = -std::numeric_limits<double>::infinity();
    out(3, 0) = std::numeric_limits<double>::denorm_min();
    out(4, 0) = -1e-310;
    out(5, 0) = std::numeric_limits<double>::min();
    return out;
}

VELQUOR_FUNCTION(test_throw_blanks, " Throws the library's error with a message ending in blanks. ")
VELQUOR_FUNCTION(test_throw_message, " Throws the library's error. ")
VELQUOR_FUNCTION(test_throw_exception, " Throws a standard exception. ")
VELQUOR_FUNCTION(test_throw_bad_alloc, " Throws exhausted memory. ")
VELQUOR_FUNCTION(test_throw_int, " Throws an integer. ")
VELQUOR_FUNCTION(test_throw_error, " Throws the library's error with bytes above 0x7F and a NUL. ")
VELQUOR_FUNCTION(test_table_widening, " Returns a 2 by 2 table that widens. ")
VELQUOR_FUNCTION(test_table_fixed, " Returns a 2 by 2 table that does not widen. ")
VELQUOR_FUNCTION(test_table_with_empty, " Returns a row whose first and last cells are empty. ")
VELQUOR_FUNCTION(test_long_texts, " Returns texts longer than Excel takes. ")
VELQUOR_FUNCTION(test_long_message, " Throws a message longer than Excel takes. ")
VELQUOR_FUNCTION(test_echo_text, " Returns its text argument. ", text("inputText", " The text. "))
VELQUOR_FUNCTION(test_fault_on_text, " Faults when given the text abc. ", range("value", " Any value. "))
VELQUOR_FUNCTION(test_mixed_kinds, " Describes a range and three numbers. ", range("inputData", " The data. "),
                 number("lower", " Lower bound. "), number("upper", " Upper bound. "),
                 number("numBins", " Optional: number of bins. Default: 10"))
VELQUOR_FUNCTION(test_range_census, " Counts a range's rows, columns and cells of each kind. ",
                 range("inputData", " The data. "))
VELQUOR_FUNCTION(test_special_numbers, " Returns NaN, the infinities, two subnormal numbers and the smallest normal one. ")

// An array one row taller than Excel's sheet, handed back past the frame (which refuses to build
// one): the host must refuse it as Excel cannot hold it.
VQ_EXPORT LPXLOPER12 xltest_beyond_grid() {
    static std::vector<XLOPER12> elements;
    static XLOPER12 result{};
    if (elements.empty()) {
        XLOPER12 nil{};
        nil.xltype = xltypeNil;
        elements.assign(static_cast<std::size_t>(xlMaxRows) + 1, nil);
    }
    result.xltype = xltypeMulti;
    result.val.array.lparray = elements.data();
    result.val.array.rows = xlMaxRows + 1;
    result.val.array.columns = 1;
    return &result;
}
static const xlw::XlfArgDesc k_no_arguments[] = {{nullptr, nullptr, nullptr}};
static const xlw::XLRegisterFunction g_beyond_grid("xltest_beyond_grid", "test_beyond_grid",
                                                   " Returns an array taller than the sheet. ", frame::k_library,
                                                   k_no_arguments, 0);

// No value at all (a null pointer), which Excel shows as #NUM!.
VQ_EXPORT LPXLOPER12 xltest_no_value() { return nullptr; }
static const xlw::XLRegisterFunction g_no_value("xltest_no_value", "test_no_value", " Returns no value. ",
                                                frame::k_library, k_no_arguments, 0);
