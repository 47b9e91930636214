/*
 * Keeps the host's top-level windows as records in memory. Each ScopedWindow adds a heap record of
 * its thread, class name and title to one process-wide list, and the record's address serves as
 * its HWND. The exported Host* functions read that list in the way EnumThreadWindows,
 * GetClassNameA and GetWindowTextA read real windows. A recursive mutex guards every access,
 * because enumeration callbacks call the other two functions while the lock is held.
 */
#include "windows_host.h"

#include <pthread.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace velquor::host {

namespace {

struct Window {
    THREADID thread;
    std::string class_name;
    std::string title;
};

// Enumeration calls back into the add-in, which reads class names and titles: one lock
// for all, taken again by the same thread.
std::recursive_mutex& windows_lock() {
    // Function-local statics are built on first use, so any static initializer that opens a window
    // finds them ready.
    static std::recursive_mutex m;
    return m;
}

std::vector<std::unique_ptr<Window>>& windows() {
    static std::vector<std::unique_ptr<Window>> list;
    return list;
}

// A linear search; a handle whose window has closed gives nullptr, and the getters then return 0.
Window* find(HWND handle) {
    for (auto& w : windows())
        if (w.get() == handle) return w.get();
    return nullptr;
}

int copy_text(const std::string& text, char* buffer, int size) {
    // A null buffer or a size of 0 or less copies nothing and returns 0.
    if (!buffer || size <= 0) return 0;
    // At most size - 1 bytes are copied, plus the null; for example, "Function Arguments" into a
    // buffer of size 8 becomes "Functio", and the result is 7.
    int n = static_cast<int>(std::min<std::size_t>(text.size(), static_cast<std::size_t>(size - 1)));
    std::memcpy(buffer, text.data(), static_cast<std::size_t>(n));
    buffer[n] = '\0';
    return n;
}

}  // namespace

ScopedWindow::ScopedWindow(const std::string& class_name, const std::string& title) {
    std::lock_guard<std::recursive_mutex> guard(windows_lock());
    // Enumeration matches windows by this thread value, so a caller must pass the same identity.
    auto w = std::make_unique<Window>(Window{static_cast<THREADID>(pthread_self()), class_name, title});
    handle_ = w.get();
    // unique_ptr keeps each record at a fixed address, so handles stay valid as the vector grows.
    windows().push_back(std::move(w));
}

ScopedWindow::~ScopedWindow() {
    std::lock_guard<std::recursive_mutex> guard(windows_lock());
    auto& list = windows();
    // Once its record is removed, a handle is no longer found by find.
    list.erase(std::remove_if(list.begin(), list.end(), [this](const auto& w) { return w.get() == handle_; }),
               list.end());
}

std::size_t open_window_count() {
    std::lock_guard<std::recursive_mutex> guard(windows_lock());
    return windows().size();
}

}  // namespace velquor::host


int HostEnumThreadWindows(THREADID thread, WNDENUMPROC proc, LPARAM lparam) {
    // A null callback enumerates nothing and returns 0.
    if (!proc) return 0;
    std::lock_guard<std::recursive_mutex> guard(velquor::host::windows_lock());
    // Newest first, as Windows lists top-level windows in z-order.
    std::vector<HWND> handles;
    // Handles are collected before any callback runs, so a callback that opens a window does not
    // change the vector being iterated.
    for (auto& w : velquor::host::windows())
        if (w->thread == thread) handles.push_back(w.get());
    for (auto it = handles.rbegin(); it != handles.rend(); ++it)
        if (!proc(*it, lparam)) break;
    return 1;
}

int HostGetClassNameA(HWND window, char* buffer, int size) {
    std::lock_guard<std::recursive_mutex> guard(velquor::host::windows_lock());
    auto* w = velquor::host::find(window);
    return w ? velquor::host::copy_text(w->class_name, buffer, size) : 0;
}

int HostGetWindowTextA(HWND window, char* buffer, int size) {
    std::lock_guard<std::recursive_mutex> guard(velquor::host::windows_lock());
    auto* w = velquor::host::find(window);
    return w ? velquor::host::copy_text(w->title, buffer, size) : 0;
}
