// Excel's C add-in interface: the documented XLOPER12 layout, its constants and the
// callback entry. Declared here so that the same sources can later build a Windows XLL.
#pragma once

#include <cstdint>

#if defined(_WIN32)
// Windows' own integer types; the macros for min and max and the rarely used parts stay out.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// The kit's method names, not the ANSI/wide macros.
#undef SendMessage
#define VQ_EXPORT extern "C" __declspec(dllexport)
typedef DWORD_PTR IDSHEET;
#else
#define VQ_EXPORT extern "C" __attribute__((visibility("default")))
typedef int32_t INT32;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef uint8_t BYTE;
typedef int BOOL;
typedef uintptr_t IDSHEET;
#endif

typedef INT32 RW;
typedef INT32 COL;
// Windows' WCHAR is the same 16-bit unit; char16_t keeps one type for both builds.
typedef char16_t XCHAR;

typedef struct xlref12 {
    RW rwFirst;
    RW rwLast;
    COL colFirst;
    COL colLast;
} XLREF12;

typedef struct xlmref12 {
    WORD count;
    XLREF12 reftbl[1];
} XLMREF12;

typedef struct xloper12 {
    union {
        double num;
        XCHAR* str;  // length-prefixed: str[0] holds the number of characters
        BOOL xbool;
        int err;
        int w;
        struct {
            WORD count;
            XLREF12 ref;
        } sref;
        struct {
            XLMREF12* lpmref;
            IDSHEET idSheet;
        } mref;
        struct {
            struct xloper12* lparray;
            RW rows;
            COL columns;
        } array;
        struct {
            union {
                int level;
                int tbctrl;
                IDSHEET idSheet;
            } valflow;
            RW rw;
            COL col;
            BYTE xlflow;
        } flow;
        struct {
            union {
                BYTE* lpbData;
                void* hdata;
            } h;
            long cbData;
        } bigdata;
    } val;
    DWORD xltype;
} XLOPER12, *LPXLOPER12;

// Value types
enum : DWORD {
    xltypeNum = 0x0001,
    xltypeStr = 0x0002,
    xltypeBool = 0x0004,
    xltypeRef = 0x0008,
    xltypeErr = 0x0010,
    xltypeFlow = 0x0020,
    xltypeMulti = 0x0040,
    xltypeMissing = 0x0080,
    xltypeNil = 0x0100,
    xltypeSRef = 0x0400,
    xltypeInt = 0x0800,
    xlbitXLFree = 0x1000,
    xlbitDLLFree = 0x4000,
    xltypeBigData = xltypeStr | xltypeInt,
};

// Error codes
enum : int {
    xlerrNull = 0,
    xlerrDiv0 = 7,
    xlerrValue = 15,
    xlerrRef = 23,
    xlerrName = 29,
    xlerrNum = 36,
    xlerrNA = 42,
    xlerrGettingData = 43,
};

// Return codes of Excel12v
enum : int {
    xlretSuccess = 0,
    xlretAbort = 1,
    xlretInvXlfn = 2,
    xlretInvCount = 4,
    xlretInvXloper = 8,
    xlretStackOvfl = 16,
    xlretFailed = 32,
    xlretUncalced = 64,
    xlretNotThreadSafe = 128,
    xlretInvAsynchronousContext = 256,
    xlretNotClusterSafe = 512,
};

// Function numbers
enum : int {
    xlCommand = 0x8000,
    xlSpecial = 0x4000,
    xlFree = 0 | xlSpecial,
    xlCoerce = 2 | xlSpecial,
    xlGetName = 9 | xlSpecial,
    xlfSetName = 88,
    xlfCaller = 89,
    xlfRegister = 149,
    xlfGetWorkspace = 186,
    xlfUnregister = 201,
    xlcAlert = 118 | xlCommand,
    xlcMessage = 122 | xlCommand,
};

constexpr int xlMaxStringLength = 32767;
// Each text given to xlfRegister: Excel refuses the registration of a longer one.
constexpr int xlMaxRegisterTextLength = 255;
// The sheet's grid (Excel 2007 and later): no range, argument or result array is larger.
constexpr RW xlMaxRows = 1048576;
constexpr COL xlMaxColumns = 16384;

// The value's type without the memory-ownership bits.
inline DWORD base_type(const XLOPER12& x) { return x.xltype & ~(xlbitXLFree | xlbitDLLFree); }

// What the host exports: Excel's callback, found at run time as on Windows.
typedef int (*MdCallBack12Fn)(int xlfn, int count, LPXLOPER12* opers, LPXLOPER12 result);

int Excel12v(int xlfn, LPXLOPER12 result, int count, LPXLOPER12 opers[]);
int Excel12(int xlfn, LPXLOPER12 result, int count, ...);
