// The XML reader's tokenizer: one token at a time from a zero-terminated text, stepping by
// whole characters of the current encoding.
#pragma once

#include <cstddef>

namespace velquor {

enum class xml_token_kind {
    end_of_data,
    text,
    quoted_text,
    equals,         // '='
    close,          // '>'
    short_close,    // '/>'
    tag_start,      // '<'
    end_tag_start,  // '</'
    declaration_start,  // '<?'
    clear,          // the open text of a section copied without parsing
};

struct xml_clear_marker {
    const char* open;
    std::size_t open_length;
    const char* close;
};

// CDATA, DOCTYPE, comment, PRE, in the order they are tried.
extern const xml_clear_marker xml_clear_markers[4];
constexpr int xml_marker_doctype = 1;

struct xml_token {
    xml_token_kind kind;
    std::size_t start;   // byte offset of the token's first byte
    std::size_t length;  // bytes of a text or quoted text (quotes included)
    int marker;          // for a clear token: its index in xml_clear_markers
};

// Reads the token at `pos` and moves `pos` past it (and past a whitespace byte ending a text).
xml_token xml_next_token(const char* text, std::size_t& pos);

}  // namespace velquor
