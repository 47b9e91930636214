// The callback into the host. As on Windows, the entry point is looked up in the process
// that loaded the add-in: the host exports MdCallBack12.
#include "xlcall.h"

#include <dlfcn.h>

#include <cstdarg>
#include <vector>

namespace {
MdCallBack12Fn find_callback() {
    static MdCallBack12Fn fn = reinterpret_cast<MdCallBack12Fn>(dlsym(RTLD_DEFAULT, "MdCallBack12"));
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
