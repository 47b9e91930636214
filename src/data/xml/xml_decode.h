// Character data and attribute values as stored: the five named entities (any letter case)
// and numeric references up to 255 become single bytes; nothing is fetched from outside.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace velquor {

// Decodes n bytes into `out`; returns 0, or the parse-error code 12 or 13.
int32_t xml_decode_text(const char* run, std::size_t n, std::string& out);

}  // namespace velquor
