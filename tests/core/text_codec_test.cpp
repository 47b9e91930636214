#include <gtest/gtest.h>

#include "core/text_codec.h"

TEST(TextCodec, Windows1252HighBytes) {
    // 0x96 is the en dash, 0x80 the euro sign, 0xE9 e acute; 0x81 is undefined and kept.
    EXPECT_EQ(velquor::text_codec::cp1252_to_utf16("\x96\x80\xE9\x81"), std::u16string(u"\u2013\u20AC\u00E9\u0081"));
    EXPECT_EQ(velquor::text_codec::utf16_to_cp1252(u"\u2013\u20AC\u00E9\u0081"), "\x96\x80\xE9\x81");
    EXPECT_EQ(velquor::text_codec::utf16_to_cp1252(u"\u4E2D"), "?");
}

TEST(TextCodec, NarrowingKeepsTheLowByte) {
    EXPECT_EQ(velquor::text_codec::narrow_low_bytes(u"A\u20AC\u00DF"), std::string("A\xAC\xDF"));
}

TEST(TextCodec, Utf8RoundTrip) {
    std::string utf8 = "a\xC3\xA9\xE2\x80\x93\xF0\x9F\x98\x80";  // a, e acute, en dash, an emoji
    std::u16string wide = velquor::text_codec::utf8_to_utf16(utf8);
    EXPECT_EQ(wide, std::u16string(u"a\u00E9\u2013\U0001F600"));
    EXPECT_EQ(velquor::text_codec::utf16_to_utf8(wide), utf8);
    EXPECT_EQ(velquor::text_codec::utf8_to_utf16("\xC3"), std::u16string(u"\uFFFD"));
}
