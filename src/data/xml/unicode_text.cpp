#include "data/xml/unicode_text.h"

#include "platform/text_codec.h"

bool is_text_unicode(const void* bytes, std::size_t count) {
    const auto* b = static_cast<const unsigned char*>(bytes);
    if (count < 2) return false;
    if (b[0] == 0xFF && b[1] == 0xFE) return true;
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
    return ascii > 0 && ascii * 2 >= units;
}

bool wide_char_to_multi_byte(unsigned code_page, const char16_t* units, std::size_t count, std::string& out) {
    for (std::size_t i = 0; i < count; ++i) {
        char16_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 1 >= count || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF) return false;
            ++i;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            return false;
        }
    }
    std::u16string text(units, count);
    out = code_page == k_code_page_utf8 ? text_codec::utf16_to_utf8(text) : text_codec::utf16_to_cp1252(text);
    return true;
}
