/*
 * Two text services for the XML reader: a test of whether a byte buffer holds little-endian
 * UTF-16, and the conversion of UTF-16 units to UTF-8 or to the ANSI code page. On Windows both go
 * to the system calls. Elsewhere the test is a heuristic over byte pairs and the conversion goes
 * through text_codec.
 */
#include "data/xml/unicode_text.h"

#include "core/text_codec.h"
#if defined(_WIN32)
#include <windows.h>
#endif

namespace velquor {

bool is_text_unicode(const void* bytes, std::size_t count) {
#if defined(_WIN32)
    // Windows' own test with its default tests.
    if (count > 0x7FFFFFFF) count = 0x7FFFFFFF;
    return ::IsTextUnicode(bytes, static_cast<int>(count), nullptr) != FALSE;
#else
    const auto* b = static_cast<const unsigned char*>(bytes);
    if (count < 2) return false;
    if (b[0] == 0xFF && b[1] == 0xFE) return true;
    // Without the mark, an odd byte count cannot be made of whole 16-bit units.
    if (count % 2 != 0) return false;
    std::size_t units = count / 2, ascii = 0;
    for (std::size_t i = 0; i < units; ++i) {
        unsigned char lo = b[2 * i], hi = b[2 * i + 1];
        if (lo == 0 && hi == 0) {
            // Zero units may only pad the end.
            for (std::size_t j = 2 * i; j < count; ++j)
                if (b[j] != 0) return false;
            break;
        }
        if (hi == 0 && lo < 0x80) ++ascii;
    }
    // Example: "A\0B\0" has two units, both ASCII, so 2*2 >= 2 holds; plain "AB" is one unit with
    // a nonzero high byte and never counts.
    return ascii > 0 && ascii * 2 >= units;
#endif
}

bool wide_char_to_multi_byte(unsigned code_page, const char16_t* units, std::size_t count, std::string& out) {
    for (std::size_t i = 0; i < count; ++i) {
        char16_t u = units[i];
        // Surrogates are checked on both builds before converting: a high surrogate must be
        // followed by a low one, and a lone low surrogate fails.
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 1 >= count || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF) return false;
            ++i;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            return false;
        }
    }
#if defined(_WIN32)
    out.clear();
    if (count == 0) return true;
    if (count > 0x7FFFFFFF) return false;
    const auto* wide = reinterpret_cast<const wchar_t*>(units);
    const int length = static_cast<int>(count);
    // The first call, with no buffer, asks for the byte count; the second fills a buffer of
    // exactly that size and must report the same count.
    const int needed = ::WideCharToMultiByte(code_page, 0, wide, length, nullptr, 0, nullptr, nullptr);
    if (needed <= 0) return false;
    out.resize(static_cast<std::size_t>(needed));
    return ::WideCharToMultiByte(code_page, 0, wide, length, &out[0], needed, nullptr, nullptr) == needed;
#else
    std::u16string text(units, count);
    out = code_page == k_code_page_utf8 ? text_codec::utf16_to_utf8(text) : text_codec::utf16_to_cp1252(text);
    return true;
#endif
}

}  // namespace velquor
