#include "core/string_c.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace velquor;

namespace {

TEST(StringC, EqualityIgnoresAsciiCaseOnly) {
    EXPECT_EQ(string_c("ABC"), string_c("abc"));
    EXPECT_EQ(string_c("aBc"), string_c("ABC"));
    EXPECT_EQ(string_c(""), string_c());
    EXPECT_NE(string_c("   "), string_c(""));
    EXPECT_NE(string_c("abc "), string_c("abc"));
    // Accented capital and small letter differ: bytes above 0x7F are not folded.
    EXPECT_NE(string_c("\xc9"), string_c("\xe9"));
    EXPECT_EQ(string_c("LINEARREGMODEL->12"), string_c("linearRegModel->12"));
}

TEST(StringC, Ordering) {
    struct Case {
        const char *lower, *higher;
    } cases[] = {
        {"abc", "ABD"}, {"ab", "ABC"}, {"", "a"},
        // Bytes 0x80 to 0xFF are negative as signed values: before every ASCII character.
        {"\x80", "\x01"}, {"\xff", " "}, {"\xe9", "A"}, {"\x80", "\xff"},
        // '_' (0x5F) lies between 'Z' and 'a': folded, 'a' is 'A' and orders before '_'.
        {"a", "_"},
    };
    for (const auto& c : cases) {
        EXPECT_LT(string_c(c.lower), string_c(c.higher)) << c.lower << " / " << c.higher;
        EXPECT_LT(string_c(c.lower).compare(string_c(c.higher)), 0);
        EXPECT_GT(string_c(c.higher).compare(string_c(c.lower)), 0);
    }
    std::vector<string_c> all{"b", "\xe9t\xe9", "A", "a", "\x80"};
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all[0], string_c("\x80"));
    EXPECT_EQ(all[1], string_c("\xe9t\xe9"));
    EXPECT_EQ(all[4], string_c("B"));
}

TEST(StringC, SearchesIgnoreCase) {
    string_c s("linearRegModel->5");
    EXPECT_EQ(s.find("REG"), 6u);
    EXPECT_EQ(s.find('M'), 9u);
    EXPECT_EQ(s.find("xyz"), string_c::npos);
    EXPECT_EQ(s.rfind('E'), 12u);
}

TEST(StringC, ConversionsAndValidity) {
    string_c with_nul;
    with_nul.assign("ab\0cd", 5);
    EXPECT_EQ(with_nul.size(), 5u);
    EXPECT_EQ(static_cast<std::string>(with_nul), "ab");
    EXPECT_EQ(static_cast<std::string>(string_c("MiXed")), "MiXed");
    EXPECT_TRUE(string_c().is_valid());
    string_c copy = string_c(std::string("Std"));
    EXPECT_EQ(copy, string_c("STD"));
    EXPECT_EQ(copy + "x", string_c("stdX"));
}

}  // namespace
