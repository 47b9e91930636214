#include "file_names.h"

#include <fcntl.h>

#include <system_error>

#include "text_codec.h"
#if defined(_WIN32)
#include <io.h>
#include <sys/stat.h>

#include <windows.h>
#else
#include <unistd.h>
#endif

namespace velquor {

namespace {

#if defined(_WIN32)
// Below this length every Windows call takes the name as it stands (folders stop at 248).
constexpr std::size_t k_short_name = 248;
// The long form's prefix holds the one "?" a Windows name may have.
const std::string k_long_form_prefix = "\\\\?\\";
#endif

// "?" marks a character the code page lacked.
bool names_no_file(const std::string& name) {
    std::size_t from = 0;
#if defined(_WIN32)
    if (name.rfind(k_long_form_prefix, 0) == 0) from = k_long_form_prefix.size();
#endif
    return name.find('?', from) != std::string::npos;
}

// The name widened back through the add-in's code page, in the system's own form.
std::filesystem::path typed_name(const std::string& name) {
    const std::u16string wide = text_codec::widen(name);
#if defined(_WIN32)
    return std::filesystem::path(std::wstring(wide.begin(), wide.end()));
#else
    return std::filesystem::path(text_codec::utf16_to_utf8(wide));
#endif
}

}  // namespace

#if defined(_WIN32)
std::filesystem::path long_form(const std::filesystem::path& name) {
    const std::wstring& wide = name.native();
    if (wide.size() < k_short_name || wide.rfind(L"\\\\?\\", 0) == 0) return name;
    // The long form is taken literally: make it absolute, with "\" separators, first.
    const DWORD needed = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return name;
    std::wstring full(needed, L'\0');
    const DWORD length = ::GetFullPathNameW(wide.c_str(), needed, &full[0], nullptr);
    if (length == 0 || length >= needed) return name;
    full.resize(length);
    if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}
#else
std::filesystem::path long_form(const std::filesystem::path& name) { return name; }
#endif

std::filesystem::path native_file_name(const std::string& name) {
    if (names_no_file(name)) return {};
    return long_form(typed_name(name));
}

std::string narrow_call_file_name(const std::string& name) {
    if (names_no_file(name)) return {};
#if defined(_WIN32)
    return name;
#else
    return typed_name(name).native();
#endif
}

std::string file_name_in_folder(const std::string& folder, const std::string& name) {
    const std::filesystem::path joined = typed_name(folder) / typed_name(name);
#if defined(_WIN32)
    return text_codec::narrow(std::u16string(joined.native().begin(), joined.native().end()));
#else
    return text_codec::narrow(text_codec::utf8_to_utf16(joined.native()));
#endif
}

std::FILE* open_file(const std::string& name, const char* mode) { return open_file(native_file_name(name), mode); }

std::FILE* create_new_file(const std::string& name) { return create_new_file(native_file_name(name)); }

bool remove_file(const std::filesystem::path& native) {
    std::error_code error;
    return std::filesystem::remove(long_form(native), error);
}

#if defined(_WIN32)

std::FILE* open_file(const std::filesystem::path& native, const char* mode) {
    const std::string narrow_mode(mode);
    return ::_wfopen(long_form(native).c_str(), std::wstring(narrow_mode.begin(), narrow_mode.end()).c_str());
}

std::FILE* create_new_file(const std::filesystem::path& native) {
    // The C runtime's fopen knows no "x" mode here.
    const int flags = _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT;
    const int fd = ::_wopen(long_form(native).c_str(), flags, _S_IREAD | _S_IWRITE);
    std::FILE* file = fd >= 0 ? ::_fdopen(fd, "wb") : nullptr;
    if (fd >= 0 && !file) ::_close(fd);
    return file;
}

bool path_exists(const std::string& name) {
    // Unlike the C runtime's stat, also takes a folder written with a final separator.
    return ::GetFileAttributesW(native_file_name(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

#else

std::FILE* open_file(const std::filesystem::path& native, const char* mode) { return std::fopen(native.c_str(), mode); }

std::FILE* create_new_file(const std::filesystem::path& native) {
    const int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    std::FILE* file = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (fd >= 0 && !file) ::close(fd);
    return file;
}

bool path_exists(const std::string& name) {
    std::error_code error;
    return std::filesystem::exists(native_file_name(name), error);
}

#endif

}  // namespace velquor
