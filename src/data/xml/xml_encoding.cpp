/*
 * Holds the process-wide encoding setting together with a table giving each lead byte's character
 * length, which xml_char_length reads so that the XML scanner steps by whole characters.
 * xml_set_encoding swaps the setting and its table together. xml_guess_encoding derives a setting
 * from a file's first bytes, first from their byte patterns and then from an encoding declaration.
 * The setting is global, so a value set for one file stays in force for later parses until it is
 * changed.
 */
#include "data/xml/xml_encoding.h"

#include <array>
#include <cstring>

#include "data/xml/unicode_text.h"
#include "data/xml/xml_ascii.h"

namespace velquor {

namespace {

using length_table = std::array<unsigned char, 256>;

// Lead-byte lengths: every byte 1 except the ranges given, and the zero byte 0.
struct byte_range {
    int first, last;
    unsigned char length;
};

template <std::size_t N>
length_table make_table(const byte_range (&ranges)[N]) {
    length_table t;
    t.fill(1);
    for (const byte_range& r : ranges)
        for (int b = r.first; b <= r.last; ++b) t[b] = r.length;
    t[0] = 0;
    return t;
}

const byte_range k_utf8[] = {{0xC2, 0xDF, 2}, {0xE0, 0xEF, 3}, {0xF0, 0xF4, 4}};
const byte_range k_single[] = {{0x01, 0xFF, 1}};
const byte_range k_shift_jis[] = {{0x81, 0x9F, 2}, {0xE0, 0xEF, 2}};
const byte_range k_gb2312[] = {{0xA1, 0xF7, 2}};
const byte_range k_big5[] = {{0x81, 0xFE, 2}};  // GBK shares it

const length_table& table_of(xml_encoding e) {
    // The tables are built once, on the first call; GBK shares the Big5 table, and undetermined or
    // any unlisted value falls back to UTF-8.
    static const length_table utf8 = make_table(k_utf8), single = make_table(k_single),
                              shift_jis = make_table(k_shift_jis), gb2312 = make_table(k_gb2312),
                              big5 = make_table(k_big5);
    switch (e) {
    case xml_encoding_single_byte: return single;
    case xml_encoding_shift_jis: return shift_jis;
    case xml_encoding_gb2312: return gb2312;
    case xml_encoding_big5:
    case xml_encoding_gbk: return big5;
    default: return utf8;
    }
}

xml_encoding g_encoding = xml_encoding_utf8;
// The table pointer is kept beside the enum so that xml_char_length needs only one lookup per
// character.
const length_table* g_table = &table_of(xml_encoding_utf8);

// Case-insensitive prefix test inside the sample.
bool starts_with(const unsigned char* at, const unsigned char* end, const char* word) {
    std::size_t n = std::strlen(word);
    return static_cast<std::size_t>(end - at) >= n && xml_iequal_n(reinterpret_cast<const char*>(at), word, n);
}

// The best guess from the bytes themselves: UTF-8 unless a multi-byte lead is followed by a
// byte that is not a continuation byte.
xml_encoding guess_from_bytes(const unsigned char* bytes, std::size_t count) {
    const length_table& utf8 = table_of(xml_encoding_utf8);
    // Only the bytes inside the sample are checked, so a sample cut mid-character still counts as
    // UTF-8; a zero byte ends the scan. Example: C3 A9 passes, while C3 41 gives single-byte.
    for (std::size_t i = 0; i < count && bytes[i] != 0;) {
        std::size_t k = utf8[bytes[i]];
        for (std::size_t t = 1; t < k && i + t < count; ++t)
            if ((bytes[i + t] & 0xC0) != 0x80) return xml_encoding_single_byte;
        i += k;
    }
    return xml_encoding_utf8;
}

}  // namespace

bool xml_set_encoding(int32_t encoding) {
    // Zero (undetermined) is rejected as well, so a guess of undetermined leaves the previous
    // setting in force.
    if (encoding < xml_encoding_utf8 || encoding > xml_encoding_gbk) return true;
    g_encoding = static_cast<xml_encoding>(encoding);
    g_table = &table_of(g_encoding);
    return false;
}

xml_encoding xml_current_encoding() { return g_encoding; }

std::size_t xml_char_length(const char* p) {
    std::size_t k = (*g_table)[static_cast<unsigned char>(*p)];
    for (std::size_t i = 1; i < k; ++i)
        if (p[i] == '\0') return i;
    return k;
}

xml_encoding xml_guess_encoding(const unsigned char* bytes, std::size_t count) {
    // The UTF-16 test comes first: such text is converted before parsing, and undetermined leaves
    // the setting alone.
    if (is_text_unicode(bytes, count)) return xml_encoding_undetermined;
    if (count >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) return xml_encoding_utf8;
    const xml_encoding best = guess_from_bytes(bytes, count);

    // The declared encoding: the sample ends at its first zero byte.
    const unsigned char* end = static_cast<const unsigned char*>(std::memchr(bytes, 0, count));
    if (!end) end = bytes + count;
    const unsigned char* p = bytes;
    while (p < end && !(end - p >= 8 && std::memcmp(p, "encoding", 8) == 0)) ++p;
    if (p == end) return best;
    p += 8;
    auto skip_space = [&] {
        while (p < end && xml_is_space(static_cast<char>(*p))) ++p;
    };
    skip_space();
    if (p == end || *p != '=') return best;
    ++p;
    skip_space();
    if (p == end || (*p != '"' && *p != '\'')) return best;
    ++p;
    skip_space();
    // A UTF-8 declaration is believed only when the bytes agree. If they broke a UTF-8 sequence
    // the result is undetermined, so the setting stays as it was.
    if (starts_with(p, end, "utf-8") || starts_with(p, end, "utf8"))
        return best == xml_encoding_utf8 ? xml_encoding_utf8 : xml_encoding_undetermined;
    if (starts_with(p, end, "shiftjis") || starts_with(p, end, "shift-jis") || starts_with(p, end, "sjis"))
        return xml_encoding_shift_jis;
    if (starts_with(p, end, "GB2312")) return xml_encoding_gb2312;
    if (starts_with(p, end, "Big5")) return xml_encoding_big5;
    if (starts_with(p, end, "GBK")) return xml_encoding_gbk;
    // Any other declared name is read as one byte per character.
    return xml_encoding_single_byte;
}

}  // namespace velquor
