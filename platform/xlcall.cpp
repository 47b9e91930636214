// The callback into the host. As on Windows, the entry point is looked up in the process
// that loaded the add-in: the host exports MdCallBack12.
#include "xlcall.h"

#if !defined(_WIN32)
#include <dlfcn.h>
#endif

#include <cstdarg>
#include <cstddef>
#include <vector>

// The documented 64-bit layout, which Excel and the add-in must share.
static_assert(sizeof(XCHAR) == 2, "XCHAR is one 16-bit unit");
static_assert(sizeof(XLREF12) == 16 && offsetof(XLREF12, rwLast) == 4 && offsetof(XLREF12, colFirst) == 8 &&
                  offsetof(XLREF12, colLast) == 12,
              "XLREF12 layout");
static_assert(sizeof(XLMREF12) == 20 && offsetof(XLMREF12, reftbl) == 4, "XLMREF12 layout");
static_assert(sizeof(XLOPER12) == 32 && alignof(XLOPER12) == 8, "XLOPER12 is 32 bytes");
static_assert(offsetof(XLOPER12, val) == 0 && offsetof(XLOPER12, xltype) == 24, "XLOPER12 member offsets");
static_assert(sizeof(XLOPER12::val) == 24, "XLOPER12 value union");
static_assert(sizeof(DWORD) == 4 && sizeof(WORD) == 2 && sizeof(BYTE) == 1 && sizeof(BOOL) == 4 &&
                  sizeof(RW) == 4 && sizeof(COL) == 4 && sizeof(IDSHEET) == 8,
              "Excel's integer types");

namespace {
MdCallBack12Fn find_callback() {
#if defined(_WIN32)
    // Excel (or the host) exports the callback from its executable.
    static MdCallBack12Fn fn = reinterpret_cast<MdCallBack12Fn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(nullptr), "MdCallBack12")));
#else
    static MdCallBack12Fn fn = reinterpret_cast<MdCallBack12Fn>(dlsym(RTLD_DEFAULT, "MdCallBack12"));
#endif
    return fn;
}
}  // namespace

int Excel12v(int xlfn, LPXLOPER12 result, int count, LPXLOPER12 opers[]) {
    MdCallBack12Fn fn = find_callback();
    if (!fn) return xlretFailed;
    return fn(xlfn, count, opers, result);
}

int Excel12(int xlfn, LPXLOPER12 result, int count, ...) {
    std::vector<LPXLOPER12> opers(count > 0 ? count : 0);
    va_list ap;
    va_start(ap, count);
    for (int i = 0; i < count; ++i) opers[i] = va_arg(ap, LPXLOPER12);
    va_end(ap);
    return Excel12v(xlfn, result, count, opers.data());
}
