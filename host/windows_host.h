// The host's top-level windows. On Windows they are real windows, which the add-in finds with
// EnumThreadWindows, GetClassNameA and GetWindowTextA; elsewhere the add-in sees them through
// the exported Host* functions. Excel's Function Wizard is a window of class "bosa_sdm_XL9"
// titled "Function Arguments".
#pragma once

#include <cstddef>
#include <string>

#ifndef _WIN32
#include "platform/windows.h"
#endif

namespace velquor::host {

// Opens a window that belongs to the calling thread; closes it when it goes out of scope.
class ScopedWindow {
public:
    ScopedWindow(const std::string& class_name, const std::string& title);
    ~ScopedWindow();
    ScopedWindow(const ScopedWindow&) = delete;
    ScopedWindow& operator=(const ScopedWindow&) = delete;

private:
    void* handle_;
};

// The Function Wizard's window.
inline constexpr const char* k_wizard_class = "bosa_sdm_XL9";
inline constexpr const char* k_wizard_title = "Function Arguments";

// Number of open windows; also keeps the exported functions linked into every host.
std::size_t open_window_count();

}  // namespace velquor::host

#ifndef _WIN32
extern "C" {
__attribute__((visibility("default"))) int HostEnumThreadWindows(THREADID thread, WNDENUMPROC proc, LPARAM lparam);
__attribute__((visibility("default"))) int HostGetClassNameA(HWND window, char* buffer, int size);
__attribute__((visibility("default"))) int HostGetWindowTextA(HWND window, char* buffer, int size);
}
#endif
