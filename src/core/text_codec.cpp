/*
 * Converts text between the add-in's narrow bytes and UTF-16, and between UTF-16 and UTF-8. On
 * Windows, narrow and widen use the system's ANSI code page through WideCharToMultiByte and
 * MultiByteToWideChar. Elsewhere they use Windows-1252, where bytes 0x00 to 0x7F and 0xA0 to 0xFF
 * are their own code points and k_high_controls gives 0x80 to 0x9F. Narrowing writes "?" for a
 * character the code page lacks, and a surrogate pair gives a single "?". The UTF-8 conversions
 * are the same everywhere and turn malformed input into U+FFFD.
 */
#include "text_codec.h"

#include <algorithm>

#if defined(_WIN32)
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
    // 0x80 gives U+20AC; 0x81, which is undefined, gives U+0081; 0x41 gives U+0041.
    if (b >= 0x80 && b <= 0x9F && k_high_controls[b - 0x80] != 0) return k_high_controls[b - 0x80];
    return b;
}

// True when units i and i + 1 are a surrogate pair: one character.
bool pair_at(const char16_t* units, std::size_t i, std::size_t count) {
    return units[i] >= 0xD800 && units[i] <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF;
}

// The inverse of byte_to_unit: the loop finds which of the 32 high bytes maps to u. U+20AC gives
// 0x80 and U+0081 gives 0x81, while U+0080 finds no byte, since 0x80 maps elsewhere, and becomes
// "?".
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
    // The Win32 conversions take int lengths, and a longer count would not survive the cast.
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
    // Texts without surrogates, the common case, skip the copy.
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
    // wchar_t is 16 bits on Windows, so the UTF-16 units pass as they are.
    const auto* wide = reinterpret_cast<const wchar_t*>(units);
    const int length = checked_count(count);
    const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const char* unknown = utf8 ? nullptr : "?";
    // With no output buffer the call returns the bytes needed; 0 means failure, which leaves the
    // result empty.
    const int needed = ::WideCharToMultiByte(code_page, flags, wide, length, nullptr, 0, unknown, nullptr);
    std::string out(needed > 0 ? static_cast<std::size_t>(needed) : 0, '\0');
    if (needed > 0) ::WideCharToMultiByte(code_page, flags, wide, length, &out[0], needed, unknown, nullptr);
    return out;
}

std::size_t widened_size(const char* bytes, std::size_t count) {
    if (count == 0) return 0;
    // This is the same measuring call as in narrow; a failed conversion counts as 0 units, so
    // widen then returns an empty string.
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
    // A buffer too small for the whole text makes the direct call return 0. The fallback then
    // widens the whole text and copies at most units of its code units, so out gets a prefix
    // rather than nothing.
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

// Windows-1252 maps one byte to one unit, so exactly units bytes are read and written.
void widen_to(const char* bytes, std::size_t, std::size_t units, char16_t* out) {
    for (std::size_t i = 0; i < units; ++i) out[i] = byte_to_unit(static_cast<unsigned char>(bytes[i]));
}

#endif

std::u16string utf8_to_utf16(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    const std::size_t n = text.size();
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    for (std::size_t i = 0; i < n;) {
        const unsigned char lead = byte(i);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        // Only well-formed sequences count: no overlong forms, no surrogates, nothing beyond
        // U+10FFFF. A lead byte with the continuation bytes that could still follow it, and any
        // other stray byte, becomes one U+FFFD.
        int extra = 0;
        // Only the second byte has a narrowed range. E0 needs A0 to BF (no overlong form), ED
        // needs 80 to 9F (no surrogates), F0 needs 90 to BF (no overlong form) and F4 needs 80 to
        // 8F (nothing past U+10FFFF). C0, C1 and F5 to FF fall to the else branch.
        unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
        char32_t cp = 0;
        if (lead >= 0xC2 && lead <= 0xDF) { extra = 1; cp = lead & 0x1F; }
        else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2; cp = lead & 0x0F;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3; cp = lead & 0x07;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        // For "é", C3 A9: cp starts as 0x03, and (0x03 << 6) | 0x29 gives 0xE9.
        for (int k = 0; k < extra; ++k, ++j) {
            const unsigned char lo = k == 0 ? low : 0x80, hi = k == 0 ? high : 0xBF;
            if (j >= n || byte(j) < lo || byte(j) > hi) break;
            cp = (cp << 6) | (byte(j) & 0x3F);
        }
        // A sequence cut short consumes only the bytes already checked. E2 82 41 gives U+FFFD and
        // then "A", so the byte that broke the sequence is read again as a new lead.
        if (j - i != static_cast<std::size_t>(extra) + 1) {
            out.push_back(0xFFFD);
            i = j;
            continue;
        }
        i = j;
        // Beyond the first 65536 a surrogate pair is needed: U+1F600 less 0x10000 is 0xF600,
        // giving 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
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
        // A well-formed pair is recombined, so D83D DE00 becomes U+1F600 again; an unpaired
        // surrogate has no UTF-8 form and becomes U+FFFD.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        // The value is written in one to four bytes by range; U+00E9 gives C3 A9.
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

std::string well_formed_utf8(const std::string& text) {
    // An all-ASCII text is already well formed and is returned unchanged. Any other text goes
    // through UTF-16 and back, which replaces each malformed sequence with U+FFFD.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) return text;
    return utf16_to_utf8(utf8_to_utf16(text));
}

}  // namespace velquor::text_codec
