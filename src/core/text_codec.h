// The add-in's texts are narrow bytes; Excel's are UTF-16.
//
// Every text that crosses from Excel (a cell, an argument, a file name) is narrowed through one
// code page, and results are widened through the same: the system's ANSI code page on Windows,
// Windows-1252 elsewhere. A character the code page lacks becomes one '?'. The add-in's own
// texts are single bytes of that code page (0x96 is the en dash).
#pragma once

#include <cstddef>
#include <string>

namespace velquor::text_codec {
// UTF-16 to the add-in's code page, and back.
std::string narrow(const char16_t* units, std::size_t count);
inline std::string narrow(const std::u16string& text) { return narrow(text.data(), text.size()); }
std::u16string widen(const char* bytes, std::size_t count);
inline std::u16string widen(const std::string& bytes) { return widen(bytes.data(), bytes.size()); }
// The units of widen(bytes, count), and the first `units` of them written at out (at most that
// many), without a string in between where the code page allows.
std::size_t widened_size(const char* bytes, std::size_t count);
void widen_to(const char* bytes, std::size_t count, std::size_t units, char16_t* out);

// Windows-1252 bytes to UTF-16 and back, whatever the system's code page.
std::u16string cp1252_to_utf16(const std::string& bytes);
std::string utf16_to_cp1252(const std::u16string& text);
// UTF-8 (the host's files and command line) and UTF-16.
std::u16string utf8_to_utf16(const std::string& text);
std::string utf16_to_utf8(const std::u16string& text);
// The text as utf8_to_utf16 reads it, back in UTF-8: bytes that are not UTF-8 become U+FFFD.
std::string well_formed_utf8(const std::string& text);
}  // namespace velquor::text_codec
