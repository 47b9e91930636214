// The add-in's string for texts matched without regard to case (model handle texts, model type
// names). Only a to z fold; other bytes keep their value and compare as signed 8-bit numbers,
// so bytes 0x80 to 0xFF order before every ASCII character.
#pragma once

#include <cstddef>
#include <string>

namespace velquor {

struct case_insensitive_traits : std::char_traits<char> {
    static bool eq(char a, char b);
    static int compare(const char* s1, const char* s2, std::size_t n);
    static const char* find(const char* s, std::size_t n, char c);
};

using case_insensitive_string = std::basic_string<char, case_insensitive_traits>;

class string_c : public case_insensitive_string {
public:
    string_c() = default;
    string_c(const char* text);
    string_c(const string_c& other) = default;
    string_c(const case_insensitive_string& other);
    explicit string_c(const std::string& text);
    ~string_c() = default;
    string_c& operator=(const string_c& other) = default;

    // The characters up to the first NUL, as a standard string.
    operator std::string() const;
    bool is_valid() const { return true; }
};

}  // namespace velquor
