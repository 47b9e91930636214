#include "text_codec.h"

#if defined(_WIN32)
#include <algorithm>
#include <climits>
#include <stdexcept>

#include <windows.h>
#endif

namespace velquor::text_codec {

namespace {
// Windows-1252 bytes 0x80 to 0x9F; 0 marks the five bytes the code page leaves undefined,
// which map to the C1 control of the same value.
const char16_t k_high_controls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t byte_to_unit(unsigned char b) {
    if (b >= 0x80 && b <= 0x9F && k_high_controls[b - 0x80] != 0) return k_high_controls[b - 0x80];
    return b;
}

// True when units i and i + 1 are a surrogate pair: one character.
bool pair_at(const char16_t* units, std::size_t i, std::size_t count) {
    return units[i] >= 0xD800 && units[i] <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF;
}

char unit_to_byte(char16_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
    for (int i = 0; i < 32; ++i) {
        const char16_t target = k_high_controls[i] ? k_high_controls[i] : static_cast<char16_t>(0x80 + i);
        if (target == u) return static_cast<char>(0x80 + i);
    }
    return '?';
}
}  // namespace

namespace {
std::u16string widen_cp1252(const char* bytes, std::size_t count) {
    std::u16string out(count, u'\0');
    for (std::size_t i = 0; i < count; ++i) out[i] = byte_to_unit(static_cast<unsigned char>(bytes[i]));
    return out;
}

std::string narrow_cp1252(const char16_t* units, std::size_t count) {
    std::string out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const char16_t u = units[i];
        // A surrogate pair is one character, which the code page lacks.
        if (pair_at(units, i, count)) ++i;
        out.push_back(unit_to_byte(u));
    }
    return out;
}
}  // namespace

std::u16string cp1252_to_utf16(const std::string& bytes) { return widen_cp1252(bytes.data(), bytes.size()); }

std::string utf16_to_cp1252(const std::u16string& text) { return narrow_cp1252(text.data(), text.size()); }

#if defined(_WIN32)

namespace {
int checked_count(std::size_t count) {
    if (count > static_cast<std::size_t>(INT_MAX)) throw std::length_error("text too long for the code page");
    return static_cast<int>(count);
}
}  // namespace

std::string narrow(const char16_t* units, std::size_t count) {
    if (count == 0) return std::string();
    // Best-fit mapping would turn a character the code page lacks into a look-alike ("E" for
    // E macron): "?" instead. A UTF-8 system code page has every character and takes no flags.
    const UINT code_page = ::GetACP();
    const bool utf8 = code_page == CP_UTF8;
    // No ANSI code page has a character beyond the first 65536: a surrogate pair is one
    // character, so one "?", whatever the system would make of its two halves.
    std::u16string without_pairs;
    const auto is_surrogate = [](char16_t u) { return u >= 0xD800 && u <= 0xDFFF; };
    if (!utf8 && std::any_of(units, units + count, is_surrogate)) {
        without_pairs.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            const char16_t u = units[i];
            if (pair_at(units, i, count)) ++i;
            without_pairs.push_back(is_surrogate(u) ? u'?' : u);
        }
        units = without_pairs.data();
        count = without_pairs.size();
    }
    const auto* wide = reinterpret_cast<const wchar_t*>(units);
    const int length = checked_count(count);
    const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const char* unknown = utf8 ? nullptr : "?";
    const int needed = ::WideCharToMultiByte(code_page, flags, wide, length, nullptr, 0, unknown, nullptr);
    std::string out(needed > 0 ? static_cast<std::size_t>(needed) : 0, '\0');
    if (needed > 0) ::WideCharToMultiByte(code_page, flags, wide, length, &out[0], needed, unknown, nullptr);
    return out;
}

std::size_t widened_size(const char* bytes, std::size_t count) {
    if (count == 0) return 0;
    const int needed = ::MultiByteToWideChar(CP_ACP, 0, bytes, checked_count(count), nullptr, 0);
    return needed > 0 ? static_cast<std::size_t>(needed) : 0;
}

std::u16string widen(const char* bytes, std::size_t count) {
    std::u16string out(widened_size(bytes, count), u'\0');
    if (!out.empty())
        ::MultiByteToWideChar(CP_ACP, 0, bytes, checked_count(count), reinterpret_cast<wchar_t*>(&out[0]),
                              static_cast<int>(out.size()));
    return out;
}

void widen_to(const char* bytes, std::size_t count, std::size_t units, char16_t* out) {
    if (units == 0) return;
    // The whole text when it fits; only a text cut short goes through a string.
    if (::MultiByteToWideChar(CP_ACP, 0, bytes, checked_count(count), reinterpret_cast<wchar_t*>(out),
                              static_cast<int>(units)) > 0)
        return;
    const std::u16string wide = widen(bytes, count);
    std::copy(wide.begin(), wide.begin() + static_cast<std::ptrdiff_t>(std::min(units, wide.size())), out);
}

#else

std::string narrow(const char16_t* units, std::size_t count) { return narrow_cp1252(units, count); }

std::u16string widen(const char* bytes, std::size_t count) { return widen_cp1252(bytes, count); }

std::size_t widened_size(const char*, std::size_t count) { return count; }

void widen_to(const char* bytes, std::size_t, std::size_t units, char16_t* out) {
    for (std::size_t i = 0; i < units; ++i) out[i] = byte_to_unit(static_cast<unsigned char>(bytes[i]));
}

#endif

std::u16string utf8_to_utf16(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0, n = text.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        char32_t cp;
        int extra;
        if (c < 0x80) { cp = c; extra = 0; }
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; }
        else { out.push_back(0xFFFD); ++i; continue; }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= n || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        if (!ok) { out.push_back(0xFFFD); ++i; continue; }
        i += extra + 1;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string utf16_to_utf8(const std::u16string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

}  // namespace velquor::text_codec
