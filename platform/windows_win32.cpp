// Windows' own services behind the frame's platform calls.
#include "windows.h"

#include <bcrypt.h>

#include <cstdio>
#include <iostream>
#include <vector>

#include "debug_output.h"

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

std::u16string module_file_name() {
    HMODULE self = nullptr;
    if (!::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              reinterpret_cast<LPCWSTR>(&module_file_name), &self))
        return std::u16string();
    // A long-path name may not fit MAX_PATH: grow until it does (the limit is 32767).
    std::vector<wchar_t> name(MAX_PATH);
    for (;;) {
        DWORD length = ::GetModuleFileNameW(self, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) return std::u16string();
        if (length < name.size()) return std::u16string(name.data(), name.data() + length);
        if (name.size() >= 32768) return std::u16string();
        name.resize(name.size() * 2);
    }
}

bool file_exists(const std::u16string& path) {
    const DWORD attributes = ::GetFileAttributesW(reinterpret_cast<const wchar_t*>(path.c_str()));
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Through the wide calls: a folder named outside the ANSI code page must reach PATH as it is.
void append_folder_to_path(const std::u16string& folder) {
    if (folder.empty()) {
        std::cerr << " Warning: Unable to initialise PATH to directory of library " << std::endl;
        return;
    }
    const DWORD needed = ::GetEnvironmentVariableW(L"PATH", nullptr, 0);
    if (needed <= 1) return;  // no PATH, or an empty one: left alone
    std::vector<wchar_t> old(needed);
    const DWORD length = ::GetEnvironmentVariableW(L"PATH", old.data(), needed);
    if (length == 0 || length >= needed) {
        std::cerr << " Warning: Unable to initialise PATH to directory of library " << std::endl;
        return;
    }
    std::wstring path(old.data(), length);
    path += L';';
    path.append(folder.begin(), folder.end());
    if (::SetEnvironmentVariableW(L"PATH", path.c_str()))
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

bool system_random(void* buffer, std::size_t size) {
    auto* out = static_cast<unsigned char*>(buffer);
    while (size > 0) {
        const ULONG part = size > 0x10000000 ? 0x10000000 : static_cast<ULONG>(size);
        if (!BCRYPT_SUCCESS(::BCryptGenRandom(nullptr, out, part, BCRYPT_USE_SYSTEM_PREFERRED_RNG))) return false;
        out += part;
        size -= part;
    }
    return true;
}

}  // namespace win
