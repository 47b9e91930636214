// The two Windows text services the XML reader needs, the test for UTF-16 text and the
// conversion of UTF-16 to a multi-byte code page: Windows' own in the Windows build, stand-ins
// elsewhere.
#pragma once

#include <cstddef>
#include <string>

namespace velquor {

constexpr unsigned k_code_page_ansi = 0;      // the system's ANSI code page (CP_ACP): Windows-1252 here
constexpr unsigned k_code_page_utf8 = 65001;

// Whether the bytes look like little-endian UTF-16: a leading FF FE mark, or (without a mark)
// an even count of bytes with no zero unit before the end and at least half of the units
// being ASCII characters with a zero high byte. Plain ASCII or UTF-8 text is never taken.
bool is_text_unicode(const void* bytes, std::size_t count);

// UTF-16 units to UTF-8 or to Windows-1252 (characters outside it become '?'). Fails on an
// unpaired surrogate, which would otherwise be lost silently.
bool wide_char_to_multi_byte(unsigned code_page, const char16_t* units, std::size_t count, std::string& out);

}  // namespace velquor
