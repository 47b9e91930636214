// Byte-level helpers shared by the XML reader: its four whitespace bytes and ASCII-only case folding.
#pragma once

#include <cstddef>

namespace velquor {

inline bool xml_is_space(char c) { return c == '\n' || c == ' ' || c == '\t' || c == '\r'; }

inline char xml_fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether the n bytes at a equal the n bytes at b, ignoring ASCII letter case. A zero byte in
// either ends the comparison as a mismatch unless both end together, so no read passes it.
inline bool xml_iequal_n(const char* a, const char* b, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        if (xml_fold(a[i]) != xml_fold(b[i])) return false;
        if (a[i] == '\0') return true;
    }
    return true;
}

// Whole zero-terminated texts, ignoring ASCII letter case.
inline bool xml_iequal(const char* a, const char* b) {
    for (;; ++a, ++b) {
        if (xml_fold(*a) != xml_fold(*b)) return false;
        if (*a == '\0') return true;
    }
}

}  // namespace velquor
