// Excel's C interface as documented for 64-bit Excel: the add-in reads and writes these bytes
// in Excel's own memory, so every offset and number must be the documented one on both builds.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "platform/xlcall.h"

// XCHAR is a 16-bit code unit. XLOPER12 is 32 bytes: a value union starting at offset 0, then the
// 4-byte type at offset 24.
static_assert(sizeof(XCHAR) == 2 && sizeof(XLOPER12) == 32 && sizeof(XLREF12) == 16);
static_assert(offsetof(XLOPER12, val) == 0 && offsetof(XLOPER12, xltype) == 24);
// An array value is an 8-byte pointer, then the row and column counts at 8 and 12.
static_assert(offsetof(XLOPER12, val.array.lparray) == 0 && offsetof(XLOPER12, val.array.rows) == 8 &&
              offsetof(XLOPER12, val.array.columns) == 12);
// A single reference keeps its count at 0 and its XLREF12 at offset 4.
static_assert(offsetof(XLOPER12, val.sref.count) == 0 && offsetof(XLOPER12, val.sref.ref) == 4);
static_assert(offsetof(XLOPER12, val.mref.lpmref) == 0 && offsetof(XLOPER12, val.mref.idSheet) == 8);
static_assert(offsetof(XLOPER12, val.flow.rw) == 8 && offsetof(XLOPER12, val.flow.col) == 12 &&
              offsetof(XLOPER12, val.flow.xlflow) == 16);
static_assert(offsetof(XLOPER12, val.bigdata.h) == 0 && offsetof(XLOPER12, val.bigdata.cbData) == 8);
// In a multiple reference the table of XLREF12 follows the count at offset 4.
static_assert(offsetof(XLMREF12, reftbl) == 4);

TEST(XlcallLayout, DocumentedNumbers) {
    struct Case {
        long long value, documented;
    };
    const Case cases[] = {
        {xltypeNum, 0x0001},   {xltypeStr, 0x0002},     {xltypeBool, 0x0004},    {xltypeRef, 0x0008},
        {xltypeErr, 0x0010},   {xltypeFlow, 0x0020},    {xltypeMulti, 0x0040},   {xltypeMissing, 0x0080},
        {xltypeNil, 0x0100},   {xltypeSRef, 0x0400},    {xltypeInt, 0x0800},     {xlbitXLFree, 0x1000},
        {xlbitDLLFree, 0x4000}, {xltypeBigData, 0x0802},
        {xlerrNull, 0},        {xlerrDiv0, 7},          {xlerrValue, 15},        {xlerrRef, 23},
        {xlerrName, 29},       {xlerrNum, 36},          {xlerrNA, 42},           {xlerrGettingData, 43},
        {xlretSuccess, 0},     {xlretAbort, 1},         {xlretInvXlfn, 2},       {xlretInvCount, 4},
        {xlretInvXloper, 8},   {xlretStackOvfl, 16},    {xlretFailed, 32},       {xlretUncalced, 64},
        {xlretNotThreadSafe, 128}, {xlretInvAsynchronousContext, 256}, {xlretNotClusterSafe, 512},
        {xlFree, 0x4000},      {xlCoerce, 0x4002},      {xlGetName, 0x4009},     {xlfSetName, 88},
        {xlfCaller, 89},       {xlfRegister, 149},      {xlfGetWorkspace, 186},  {xlfUnregister, 201},
        {xlcMessage, 0x8000 + 122}, {xlMaxStringLength, 32767},
    };
    // The index is streamed with each comparison, so a wrong constant points at its row.
    // xltypeBigData is xltypeStr | xltypeInt.
    for (std::size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        EXPECT_EQ(cases[i].value, cases[i].documented) << "entry " << i;
}

// A value laid out byte by byte as Excel writes it reads back through the declaration.
TEST(XlcallLayout, ReadsExcelBytes) {
    // 32 zero bytes, the size asserted above: the double goes at offset 0 and the type at offset
    // 24.
    unsigned char bytes[32] = {};
    const double number = 2.5;
    // The type carries the xlbitXLFree flag, so base_type must drop it to return plain xltypeNum.
    const DWORD type = xltypeNum | xlbitXLFree;
    std::memcpy(bytes, &number, 8);
    std::memcpy(bytes + 24, &type, 4);
    XLOPER12 x;
    std::memcpy(&x, bytes, sizeof x);
    EXPECT_EQ(x.val.num, 2.5);
    EXPECT_EQ(base_type(x), static_cast<DWORD>(xltypeNum));

    const RW rows = 3;
    const COL columns = 4;
    // The same bytes are reused: rows and columns are written at 8 and 12, while the number left
    // at 0 now sits where the array pointer is read.
    std::memcpy(bytes + 8, &rows, 4);
    std::memcpy(bytes + 12, &columns, 4);
    std::memcpy(&x, bytes, sizeof x);
    EXPECT_EQ(x.val.array.rows, 3);
    EXPECT_EQ(x.val.array.columns, 4);
}
