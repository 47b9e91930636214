// The reader's character encodings: which lead bytes start characters of how many bytes, the
// process-wide setting (UTF-8 at load), and the guess made from the first bytes of a file.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velquor {

enum xml_encoding : int32_t {
    xml_encoding_undetermined = 0,
    xml_encoding_utf8 = 1,
    xml_encoding_single_byte = 2,
    xml_encoding_shift_jis = 3,
    xml_encoding_gb2312 = 4,
    xml_encoding_big5 = 5,
    xml_encoding_gbk = 6,
};

// Values 1 to 6 become the setting (false); any other value changes nothing (true).
bool xml_set_encoding(int32_t encoding);
xml_encoding xml_current_encoding();

// Bytes of the character at p under the current setting: 0 at the zero byte, and never past
// a zero byte, so a scan stepping by characters cannot leave a zero-terminated text.
std::size_t xml_char_length(const char* p);

// Guess from the first `count` bytes of a file (meant for 25 to 200); reads only those bytes.
xml_encoding xml_guess_encoding(const unsigned char* bytes, std::size_t count);

}  // namespace velquor
