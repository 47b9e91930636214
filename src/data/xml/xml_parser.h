// The XML text parser: a zero-terminated document in memory to a tree of xml_node records,
// with an error code and the line and column where it arose.
#pragma once

#include <cstdint>

#include "data/xml/xml_node.h"

namespace velquor {

struct xml_results {
    int32_t error = 0;
    int32_t line = 0;
    int32_t column = 0;
};

// Deeper nesting stops the parse with xml_error_too_deep instead of exhausting the stack.
constexpr int xml_max_depth = 512;

// Parses `text` (nullptr: error 9). With a first tag, the result is the top element of that
// name or its child of that name (error 11 when neither). Codes 0 to 2 return the tree; any
// other code returns the empty node. `results` may be nullptr.
xml_node xml_parse_string(const char* text, const char* first_tag, xml_results* results);

}  // namespace velquor
