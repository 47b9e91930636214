#include "file_names.h"

#include <fcntl.h>
#if defined(_WIN32)
#include <io.h>
#include <sys/stat.h>

#include <windows.h>
#else
#include <unistd.h>
#endif

namespace velquor {

#if defined(_WIN32)

namespace {
// Below this length every Windows call takes the name as it stands (folders stop at 248).
constexpr std::size_t k_short_name = 248;

// The name read in the ANSI code page, as the C runtime reads a narrow name.
std::wstring widen(const std::string& name) {
    const int length = static_cast<int>(name.size());
    const int needed = ::MultiByteToWideChar(CP_ACP, 0, name.data(), length, nullptr, 0);
    std::wstring wide(needed > 0 ? static_cast<std::size_t>(needed) : 0, L'\0');
    if (needed > 0) ::MultiByteToWideChar(CP_ACP, 0, name.data(), length, &wide[0], needed);
    return wide;
}

std::wstring long_form(const std::string& name) {
    std::wstring wide = widen(name);
    if (wide.rfind(L"\\\\?\\", 0) == 0) return wide;
    // The long form is taken literally: make it absolute, with "\" separators, first.
    const DWORD needed = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return wide;
    std::wstring full(needed, L'\0');
    const DWORD length = ::GetFullPathNameW(wide.c_str(), needed, &full[0], nullptr);
    if (length == 0 || length >= needed) return wide;
    full.resize(length);
    if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}
}  // namespace

std::filesystem::path native_file_name(const std::string& name) {
    return std::filesystem::path(name.size() < k_short_name ? widen(name) : long_form(name));
}

std::FILE* open_file(const std::string& name, const char* mode) {
    if (name.size() < k_short_name) return std::fopen(name.c_str(), mode);
    return ::_wfopen(long_form(name).c_str(), widen(mode).c_str());
}

std::FILE* create_new_file(const std::string& name) {
    // The C runtime's fopen knows no "x" mode here.
    const int flags = _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT;
    const int fd = name.size() < k_short_name ? ::_open(name.c_str(), flags, _S_IREAD | _S_IWRITE)
                                              : ::_wopen(long_form(name).c_str(), flags, _S_IREAD | _S_IWRITE);
    std::FILE* file = fd >= 0 ? ::_fdopen(fd, "wb") : nullptr;
    if (fd >= 0 && !file) ::_close(fd);
    return file;
}

#else

std::filesystem::path native_file_name(const std::string& name) { return std::filesystem::path(name); }

std::FILE* open_file(const std::string& name, const char* mode) { return std::fopen(name.c_str(), mode); }

std::FILE* create_new_file(const std::string& name) {
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    std::FILE* file = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (fd >= 0 && !file) ::close(fd);
    return file;
}

#endif

}  // namespace velquor
