// Reading XML files: the encoding guess, UTF-16 files, and the failure message.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/xml/xml_encoding.h"
#include "data/xml/xml_node.h"
#include "data/xml/xml_parser.h"

namespace velquor {

// The element named `first_tag` at the top of the file (or the top element's child of that
// name). Any code but 0 throws a velquor::error beginning "XML Parsing error inside file '".
// May change the process-wide encoding setting by the guess made from the file's first bytes.
xml_node xml_open_file(const std::string& file_name, const std::string& first_tag);

// Reads, converts and parses one file; never throws for a bad file; `results` may be nullptr.
xml_node xml_parse_file(const std::string& file_name, const char* first_tag, xml_results* results);

// Little-endian UTF-16 ended by a zero unit, to UTF-8 when the setting is UTF-8, else to the
// ANSI code page; absent when it cannot be converted.
std::optional<std::string> xml_wide_to_multibyte(const unsigned char* utf16le);

// The message thrown by xml_open_file.
std::string xml_failure_message(const std::string& file_name, const std::string& first_tag,
                                const xml_results& results);

}  // namespace velquor
