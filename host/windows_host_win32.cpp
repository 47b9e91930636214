/*
 * Opens real Win32 windows for ScopedWindow, so that the add-in finds them through the ordinary
 * window functions. Each class name is registered once under a lock, and each window is created
 * hidden and top-level on the calling thread. An atomic counter tracks how many are open.
 */
#include "windows_host.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <atomic>
#include <mutex>
#include <stdexcept>

namespace velquor::host {

namespace {

// Atomic, because windows may be opened and closed on different threads.
std::atomic<std::size_t> open_windows{0};

// One window class per class name, registered on first use.
bool register_class(const std::string& class_name) {
    static std::mutex lock;
    std::lock_guard<std::mutex> guard(lock);
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof existing;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    // A class that is already registered counts as success.
    if (GetClassInfoExA(instance, class_name.c_str(), &existing)) return true;
    WNDCLASSEXA c{};
    c.cbSize = sizeof c;
    // DefWindowProcA gives every message its default handling.
    c.lpfnWndProc = DefWindowProcA;
    c.hInstance = instance;
    c.lpszClassName = class_name.c_str();
    return RegisterClassExA(&c) != 0;
}

}  // namespace

ScopedWindow::ScopedWindow(const std::string& class_name, const std::string& title) {
    // Never shown: a top-level window of this thread, as the Function Wizard is Excel's.
    HWND window = nullptr;
    // Without WS_VISIBLE the window is never shown; with no parent it is top-level and belongs to
    // the calling thread.
    if (register_class(class_name))
        window = CreateWindowExA(0, class_name.c_str(), title.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                 CW_USEDEFAULT, 400, 300, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!window)
        throw std::runtime_error("cannot open the window \"" + title + "\" (error " + std::to_string(GetLastError()) +
                                 "; Windows needs a desktop, Wine an X display)");
    handle_ = window;
    ++open_windows;
}

ScopedWindow::~ScopedWindow() {
    DestroyWindow(static_cast<HWND>(handle_));
    --open_windows;
}

std::size_t open_window_count() { return open_windows; }

}  // namespace velquor::host
