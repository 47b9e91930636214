/*
 * Answers the frame's platform calls outside Windows: window enumeration, class names and window
 * texts are forwarded to functions the host process exports, looked up by name on every call and
 * answering 0 when absent. Comparison, the module path, file tests, debug output and random bytes
 * use POSIX and Linux calls directly, and the functions share no state.
 */
#include "windows.h"

#include "debug_output.h"
#include "core/text_codec.h"

#include <dlfcn.h>
#include <pthread.h>
#include <sys/random.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace win {

THREADID current_thread_id() { return static_cast<THREADID>(pthread_self()); }

namespace {
// Searches the global symbol scope of the process, so a name the host does not export gives null.
template <typename Fn>
Fn host_symbol(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, name));
}
}  // namespace

int EnumThreadWindows(THREADID thread, WNDENUMPROC proc, LPARAM lparam) {
    auto fn = host_symbol<HostEnumThreadWindowsFn>("HostEnumThreadWindows");
    return fn ? fn(thread, proc, lparam) : 0;
}

int GetClassNameA(HWND window, char* buffer, int size) {
    auto fn = host_symbol<HostGetWindowTextFn>("HostGetClassNameA");
    if (!fn) return 0;
    return fn(window, buffer, size);
}

int GetWindowTextA(HWND window, char* buffer, int size) {
    auto fn = host_symbol<HostGetWindowTextFn>("HostGetWindowTextA");
    if (!fn) return 0;
    return fn(window, buffer, size);
}

// The locale is ignored and only ASCII a-z fold to upper case; the first differing byte decides,
// else the shorter is less: "abc" against "ABD" with case ignored gives 1, "ab" against "abc"
// gives 1.
int CompareStringA(unsigned long, bool ignore_case, const char* a, int len_a, const char* b, int len_b) {
    auto fold = [ignore_case](unsigned char c) -> int {
        return (ignore_case && c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
    };
    int n = len_a < len_b ? len_a : len_b;
    for (int i = 0; i < n; ++i) {
        int ca = fold(static_cast<unsigned char>(a[i])), cb = fold(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb ? 1 : 3;
    }
    if (len_a == len_b) return 2;
    return len_a < len_b ? 1 : 3;
}

std::u16string module_file_name() {
    Dl_info info{};
    // dladdr on this function's own address names the shared object that holds it; realpath makes
    // that name absolute when it can, otherwise the name as loaded is kept.
    if (!dladdr(reinterpret_cast<void*>(&module_file_name), &info) || !info.dli_fname) return std::u16string();
    std::string path(info.dli_fname);
    if (char* resolved = realpath(info.dli_fname, nullptr)) {
        path = resolved;
        free(resolved);
    }
    // Linux names are UTF-8 bytes.
    return velquor::text_codec::utf8_to_utf16(path);
}

bool file_exists(const std::u16string& path) {
    struct stat st {};
    return stat(velquor::text_codec::utf16_to_utf8(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void append_folder_to_path(const std::u16string&) {}

void OutputDebugStringA(const char* text) {
    if (!debugger_listening()) return;
    std::fputs(text, stderr);
    std::fflush(stderr);
}

bool system_random(void* buffer, std::size_t size) {
    auto* out = static_cast<unsigned char*>(buffer);
    // getrandom may fill less than asked, so the loop advances by what came back; an interrupted
    // call is retried, and any other error gives false.
    while (size > 0) {
        const ssize_t got = getrandom(out, size, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        out += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace win
