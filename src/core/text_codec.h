// The add-in's texts are Windows-1252 bytes; Excel's are UTF-16.
#pragma once

#include <cstddef>
#include <string>

namespace velquor::text_codec {
// Windows-1252 bytes to UTF-16.
std::u16string cp1252_to_utf16(const std::string& bytes);
// The same into a buffer: one unit per byte, count units written at out.
void cp1252_to_utf16(const char* bytes, std::size_t count, char16_t* out);
// UTF-16 to Windows-1252; a character the code page lacks becomes '?'.
std::string utf16_to_cp1252(const std::u16string& text);
// A wide cell text as a program text: the low 8 bits of each unit.
std::string narrow_low_bytes(const std::u16string& text);
// UTF-8 (the host's files and command line) and UTF-16.
std::u16string utf8_to_utf16(const std::string& text);
std::string utf16_to_utf8(const std::u16string& text);
}  // namespace velquor::text_codec
