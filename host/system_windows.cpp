#include "system.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

namespace velquor::host::system {

namespace {

namespace fs = std::filesystem;

std::wstring wide(const std::string& utf8) {
    if (utf8.empty()) return std::wstring();
    // Two passes: the first call, with no buffer, returns the length needed, and the second fills
    // the string.
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

std::string narrow(const std::wstring& text) {
    if (text.empty()) return std::string();
    // Same two passes as wide, in the other direction.
    int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::wstring full_wide(const std::wstring& path) {
    // With no buffer the call returns the size including the terminating null, and the second call
    // returns the length without it, which resize keeps; on failure (0) the path comes back
    // unchanged.
    DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (n == 0) return path;
    std::wstring out(n, L'\0');
    n = GetFullPathNameW(path.c_str(), n, out.data(), nullptr);
    out.resize(n);
    return out;
}

// The \\?\ prefix, which lifts the 260-character limit, is not for messages.
std::wstring without_long_prefix(std::wstring path) {
    // \\?\UNC\server\share becomes \\server\share; this is tested first because it also starts
    // with \\?\.
    if (path.compare(0, 8, L"\\\\?\\UNC\\") == 0) return L"\\\\" + path.substr(8);
    if (path.compare(0, 4, L"\\\\?\\") == 0) return path.substr(4);
    return path;
}

std::string last_error_text() {
    DWORD code = GetLastError();
    wchar_t* text = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and stores its address
    // through the cast pointer; LocalFree releases it.
    DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                             nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // When no text exists for the code, the message is "error " and the code.
    std::wstring message = n && text ? std::wstring(text, n) : L"error " + std::to_wstring(code);
    if (text) LocalFree(text);
    // System messages end with a line break and sometimes a space, which would break the
    // single-line error text.
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
        message.pop_back();
    return narrow(message);
}

}  // namespace

std::vector<std::string> command_words(int, char**) {
    // The narrow argv is in the ANSI code page and loses what it cannot show.
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> out;
    // Index 0 is the program and is skipped; if CommandLineToArgvW fails, the list is empty.
    for (int i = 1; words && i < count; ++i) out.push_back(narrow(words[i]));
    if (words) LocalFree(words);
    return out;
}

// Text mode would turn each \n into \r\n; binary mode passes bytes unchanged.
void binary_mode(int fd) { _setmode(fd, _O_BINARY); }

fs::path native_path(const std::string& utf8) {
    std::wstring path = wide(utf8);
    // Beyond MAX_PATH (folders: 248) only the \\?\ form of the full path reaches the file.
    if (path.size() < 248) return fs::path(path);
    std::wstring full = full_wide(path);
    if (full.compare(0, 4, L"\\\\?\\") == 0) return fs::path(full);
    for (wchar_t& c : full)
        if (c == L'/') c = L'\\';
    // \\server\share\x becomes \\?\UNC\server\share\x, the long form of a UNC path.
    if (full.compare(0, 2, L"\\\\") == 0) return fs::path(L"\\\\?\\UNC\\" + full.substr(2));
    return fs::path(L"\\\\?\\" + full);
}

std::string utf8_path(const fs::path& path) { return narrow(without_long_prefix(path.wstring())); }

// Going through native_path lets long paths resolve too; the prefix is then removed again.
std::string full_path(const std::string& path) { return narrow(without_long_prefix(full_wide(native_path(path).wstring()))); }

fs::path program_file() {
    // 32768 UTF-16 units holds the longest path Windows allows; n counts the characters copied,
    // and on failure it is 0, which gives an empty path.
    std::wstring name(32768, L'\0');
    DWORD n = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    name.resize(n);
    return fs::path(name);
}

std::string environment(const char* name) {
    // The process's own block, in UTF-16: the C runtime's copy (getenv) is in the ANSI code page
    // and loses what that cannot show, and its wide copy may have been made from the narrow one.
    const std::wstring wide_name = wide(name);
    std::wstring value(256, L'\0');
    for (;;) {
        DWORD n = GetEnvironmentVariableW(wide_name.c_str(), value.data(), static_cast<DWORD>(value.size()));
        // 0 means the variable is not set, which gives "".
        if (n == 0) return std::string();
        // A 300-character value, for example, first returns 301 for the 256-unit buffer; after the
        // resize the second call returns 300, which is less than 301.
        if (n < value.size()) {
            value.resize(n);
            return narrow(value);
        }
        value.resize(n);  // too small: n counts the terminating null
    }
}

void set_environment(const char* name, const char* value) {
    // Both copies: the C runtime's (getenv) and the process's (GetEnvironmentVariable).
    _putenv_s(name, value);
    SetEnvironmentVariableW(wide(name).c_str(), wide(value).c_str());
}

void* load_library(const std::string& path, std::string& why) {
    // Going through native_path lets the loader reach paths beyond MAX_PATH.
    HMODULE library = LoadLibraryW(native_path(path).c_str());
    if (!library) why = last_error_text();
    return reinterpret_cast<void*>(library);
}

void* library_symbol(void* library, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void unload_library(void* library) { FreeLibrary(static_cast<HMODULE>(library)); }

// The null module is the executable, whose exports GetProcAddress then finds.
void* program_library() { return reinterpret_cast<void*>(GetModuleHandleW(nullptr)); }

bool write_all(int fd, const char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        // _write takes an unsigned count and returns an int, so each chunk is capped at INT_MAX to
        // keep the result in range.
        unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(size - done, INT_MAX));
        int n = _write(fd, data + done, chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool close_descriptor(int fd) { return _close(fd) == 0 || errno == EBADF; }

const char* null_device() { return "NUL"; }

void* allocate_large_block(std::size_t bytes) {
    // No huge-page path here; as on POSIX, at least one byte is requested so that null always
    // means failure.
    void* block = std::malloc(bytes ? bytes : 1);
    if (!block) throw std::bad_alloc();
    return block;
}

void free_large_block(void* block) { std::free(block); }

void replace_file(const std::string& path, const std::string& text) {
    const fs::path target = native_path(path);
    std::error_code ec;
    // With an error_code, a missing target gives a status for which exists is false, and the code
    // goes on to create a new file.
    const fs::file_status status = fs::status(target, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        // A device (NUL, CON) is written to, never replaced by a file.
        int fd = _wopen(target.c_str(), _O_WRONLY | _O_BINARY);
        bool written = fd >= 0 && write_all(fd, text.data(), text.size());
        std::string why = std::strerror(errno);
        if (fd >= 0 && _close(fd) != 0 && written) {
            written = false;
            why = std::strerror(errno);
        }
        if (!written) throw std::runtime_error("cannot write " + path + ": " + why);
        return;
    }
    // A fresh name beside the file, created exclusively.
    fs::path temporary;
    int fd = -1;
    // Up to 100 names are tried; only a name clash (EEXIST) moves to the next attempt, and any
    // other error stops the loop.
    for (unsigned attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        wchar_t suffix[32];
        // The suffix is a dot, 8 hex digits of the tick count XOR the process id, and 2 hex digits
        // of the attempt, so attempt 99 ends in "63".
        swprintf(suffix, 32, L".%08lx%02x", static_cast<unsigned long>(GetTickCount() ^ GetCurrentProcessId()), attempt);
        temporary = target;
        temporary += suffix;
        // _O_EXCL makes the open fail on an existing name, so no other file is overwritten; the
        // mode leaves the new file writable.
        fd = _wopen(temporary.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) throw std::runtime_error("cannot write beside " + path + ": " + std::strerror(errno));
    bool written = write_all(fd, text.data(), text.size());
    if (_close(fd) != 0) written = false;
    // This reason is used only when the write or close failed; a failed move replaces it below.
    std::string why = std::strerror(errno);
    // rename refuses an existing file on Windows; MoveFileEx replaces it.
    if (written && !MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        written = false;
        why = last_error_text();
    }
    if (!written) {
        // On any failure the temporary is deleted, and the target stays as it was.
        DeleteFileW(temporary.c_str());
        throw std::runtime_error("cannot write " + path + ": " + why);
    }
}

}  // namespace velquor::host::system
