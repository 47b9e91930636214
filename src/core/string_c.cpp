/*
 * Implements the case-insensitive character traits behind string_c by folding each byte with
 * ascii_toupper before comparing, and converts string_c to and from std::string.
 */
#include "string_c.h"

#include "text_numbers.h"

namespace velquor {

namespace {
// The upper-cased value of a character taken as a signed 8-bit number.
int folded(char c) { return static_cast<signed char>(ascii_toupper(c)); }
}  // namespace

bool case_insensitive_traits::eq(char a, char b) { return folded(a) == folded(b); }

// Returns -1, 0 or 1 at the first folded difference; "abc" against "ABD" gives -1 at c against D.
int case_insensitive_traits::compare(const char* s1, const char* s2, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        int u1 = folded(s1[i]), u2 = folded(s2[i]);
        if (u1 < u2) return -1;
        if (u1 > u2) return 1;
    }
    return 0;
}

const char* case_insensitive_traits::find(const char* s, std::size_t n, char c) {
    int target = folded(c);
    for (std::size_t i = 0; i < n; ++i)
        if (folded(s[i]) == target) return s + i;
    return nullptr;
}

string_c::string_c(const char* text) : case_insensitive_string(text) {}

string_c::string_c(const case_insensitive_string& other) : case_insensitive_string(other) {}

// Copies by size, so embedded NULs are kept, though the conversion back to std::string stops at
// the first one.
string_c::string_c(const std::string& text) : case_insensitive_string(text.data(), text.size()) {}

string_c::operator std::string() const { return std::string(c_str()); }

}  // namespace velquor
