// Windows' own services behind the frame's platform calls.
#include "windows.h"

#include <cstdio>
#include <iostream>
#include <vector>

#include "debug_output.h"
#include "core/file_names.h"

namespace win {

THREADID current_thread_id() { return ::GetCurrentThreadId(); }

int EnumThreadWindows(THREADID thread, WNDENUMPROC proc, LPARAM lparam) {
    return ::EnumThreadWindows(thread, proc, lparam);
}

int GetClassNameA(HWND window, char* buffer, int size) { return ::GetClassNameA(window, buffer, size); }

int GetWindowTextA(HWND window, char* buffer, int size) { return ::GetWindowTextA(window, buffer, size); }

int CompareStringA(unsigned long locale, bool ignore_case, const char* a, int len_a, const char* b, int len_b) {
    return ::CompareStringA(locale, ignore_case ? NORM_IGNORECASE : 0, a, len_a, b, len_b);
}

std::string module_file_name() {
    HMODULE self = nullptr;
    if (!::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              reinterpret_cast<LPCSTR>(&module_file_name), &self))
        return std::string();
    // A long-path name may not fit MAX_PATH: grow until it does (the limit is 32767).
    std::vector<char> name(MAX_PATH);
    for (;;) {
        DWORD length = ::GetModuleFileNameA(self, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) return std::string();
        if (length < name.size()) return std::string(name.data(), length);
        if (name.size() >= 32768) return std::string();
        name.resize(name.size() * 2);
    }
}

bool file_exists(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesW(velquor::native_file_name(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void append_folder_to_path(const std::string& folder) {
    if (folder.empty()) {
        std::cerr << " Warning: Unable to initialise PATH to directory of library " << std::endl;
        return;
    }
    const DWORD needed = ::GetEnvironmentVariableA("PATH", nullptr, 0);
    if (needed <= 1) return;  // no PATH, or an empty one: left alone
    std::vector<char> old(needed);
    const DWORD length = ::GetEnvironmentVariableA("PATH", old.data(), needed);
    if (length == 0 || length >= needed) {
        std::cerr << " Warning: Unable to initialise PATH to directory of library " << std::endl;
        return;
    }
    const std::string path = std::string(old.data(), length) + ";" + folder;
    if (::SetEnvironmentVariableA("PATH", path.c_str()))
        std::cerr << " PATH set successfully " << std::endl;
    else
        std::cerr << " SetEnvironmentVariable failed to set PATH" << std::endl;
}

// VELQUOR_DEBUG stands for a listening debugger, as on Linux: the host's --debug then shows
// the lines on standard error.
void OutputDebugStringA(const char* text) {
    if (debugger_listening()) {
        std::fputs(text, stderr);
        std::fflush(stderr);
        return;
    }
    ::OutputDebugStringA(text);
}

}  // namespace win
