#include <gtest/gtest.h>

#include "core/text_codec.h"

TEST(TextCodec, Windows1252HighBytes) {
    // 0x96 is the en dash, 0x80 the euro sign, 0xE9 e acute; 0x81 is undefined and kept.
    EXPECT_EQ(velquor::text_codec::cp1252_to_utf16("\x96\x80\xE9\x81"), std::u16string(u"\u2013\u20AC\u00E9\u0081"));
    EXPECT_EQ(velquor::text_codec::utf16_to_cp1252(u"\u2013\u20AC\u00E9\u0081"), "\x96\x80\xE9\x81");
    EXPECT_EQ(velquor::text_codec::utf16_to_cp1252(u"\u4E2D"), "?");
}

// The stand-in's code page is Windows-1252: ASCII and Latin-1 keep their byte, the characters of
// 0x80 to 0x9F take theirs, the C1 controls that the code page redefines and everything beyond
// it become one '?' each (an emoji, two units, too).
TEST(TextCodec, NarrowAndWidenThroughTheCodePage) {
    using namespace velquor::text_codec;
    const std::u16string cell = u"\u20AC \u2018q\u2019 \u201Cq\u201D a\u2013" u"b\u2014 \u00E9\u00FF\u00A0";
    const std::string bytes = "\x80 \x91q\x92 \x93q\x94 a\x96" "b\x97 \xE9\xFF\xA0";
    EXPECT_EQ(narrow(cell), bytes);
    EXPECT_EQ(widen(bytes), cell);
    EXPECT_EQ(narrow(u"\u0112\u0412\u4E2D\U0001F600x"), "????x");
    EXPECT_EQ(narrow(u"\u0085\u0081\u009D"), "?\x81\x9D");  // NEL is the ellipsis' byte; 0x81, 0x9D unused
    EXPECT_EQ(narrow(std::u16string{0xD800, u'a', 0xDC00}), "?a?");  // lone surrogates
    EXPECT_EQ(widened_size(bytes.data(), bytes.size()), cell.size());
    std::u16string first(5, u'\0');
    widen_to(bytes.data(), bytes.size(), 5, first.data());
    EXPECT_EQ(first, cell.substr(0, 5));
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        EXPECT_EQ(narrow(widen(one)), one) << b;  // every byte survives the round trip
    }
}

TEST(TextCodec, Utf8RoundTrip) {
    std::string utf8 = "a\xC3\xA9\xE2\x80\x93\xF0\x9F\x98\x80";  // a, e acute, en dash, an emoji
    std::u16string wide = velquor::text_codec::utf8_to_utf16(utf8);
    EXPECT_EQ(wide, std::u16string(u"a\u00E9\u2013\U0001F600"));
    EXPECT_EQ(velquor::text_codec::utf16_to_utf8(wide), utf8);
    EXPECT_EQ(velquor::text_codec::utf8_to_utf16("\xC3"), std::u16string(u"\uFFFD"));
}

// Bytes that are not UTF-8 read as U+FFFD: a lead byte with the continuation bytes that could
// follow it is one, any other stray byte one each; overlong forms, surrogates and code points
// beyond U+10FFFF are not UTF-8 either.
TEST(TextCodec, Utf8ThatIsNotWellFormedReadsAsReplacementCharacters) {
    struct Case {
        const char* bytes;
        std::u16string wide;
    };
    const Case cases[] = {
        {"caf\xE9", u"caf\uFFFD"},                            // Windows-1252's e acute
        {"\xE9t\xE9", u"\uFFFDt\uFFFD"},
        {"\xE2\x82x", u"\uFFFDx"},                            // a three-byte sequence cut short
        {"\xE2\x82", u"\uFFFD"},
        {"\x80\xBF", u"\uFFFD\uFFFD"},                        // continuation bytes alone
        {"\xC0\x80", u"\uFFFD\uFFFD"},                        // an overlong NUL
        {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},               // an overlong slash
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},               // a surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},      // beyond U+10FFFF
        {"\xF5\xFF", u"\uFFFD\uFFFD"},
        {"\xF4\x8F\xBF\xBF\xEF\xBF\xBD", u"\U0010FFFF\uFFFD"},  // the last code point, then U+FFFD itself
    };
    for (const Case& c : cases) {
        EXPECT_EQ(velquor::text_codec::utf8_to_utf16(c.bytes), c.wide) << c.bytes;
        // What reads back is UTF-8 and reads the same again.
        const std::string clean = velquor::text_codec::utf16_to_utf8(c.wide);
        EXPECT_EQ(velquor::text_codec::utf8_to_utf16(clean), c.wide);
    }
}
