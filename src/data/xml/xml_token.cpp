/*
 * Splits a zero-terminated XML text into tokens on demand: each call skips whitespace, looks at
 * one character and returns a token with its byte offset and length, advancing the caller's
 * position. Sections copied without parsing are recognised by their open markers, and the token
 * carries the marker's index so the parser can find the matching close marker.
 */
#include "data/xml/xml_token.h"

#include <cstring>

#include "data/xml/xml_ascii.h"
#include "data/xml/xml_encoding.h"

namespace velquor {

// strncmp compares with letter case, so "<pre>" or "<!doctype" are read as ordinary tags.
const xml_clear_marker xml_clear_markers[4] = {
    {"<![CDATA[", 9, "]]>"}, {"<!DOCTYPE", 9, ">"}, {"<!--", 4, "-->"}, {"<PRE>", 5, "</PRE>"}};

namespace {

// A text token from `start`, scanning from `pos`: it ends before '<', '>', '=' or "/>", or at
// a whitespace byte, which is consumed.
xml_token scan_text(const char* s, std::size_t start, std::size_t& pos) {
    for (;;) {
        char c = s[pos];
        // A lone '/' stays inside a text, as in "a/b"; only "/>" ends it.
        if (c == '\0' || c == '<' || c == '>' || c == '=' || (c == '/' && s[pos + 1] == '>')) break;
        if (xml_is_space(c)) {
            xml_token t{xml_token_kind::text, start, pos - start, -1};
            ++pos;
            return t;
        }
        // Steps by whole characters, so no byte inside a multi-byte character is tested as a
        // delimiter.
        pos += xml_char_length(s + pos);
    }
    return {xml_token_kind::text, start, pos - start, -1};
}

xml_token single(xml_token_kind kind, std::size_t start, std::size_t& pos, std::size_t width) {
    pos += width;
    return {kind, start, width, -1};
}

}  // namespace

xml_token xml_next_token(const char* s, std::size_t& pos) {
    while (xml_is_space(s[pos])) ++pos;
    const std::size_t start = pos;
    const char c = s[pos];
    switch (c) {
    case '\0': return {xml_token_kind::end_of_data, start, 0, -1};
    case '"':
    case '\'': {
        std::size_t p = pos + 1;
        while (s[p] != '\0' && s[p] != c && s[p] != '<') p += xml_char_length(s + p);
        if (s[p] == c) {
            pos = p + 1;
            return {xml_token_kind::quoted_text, start, pos - start, -1};
        }
        // With no closing quote before '<' or the end, the quote starts an ordinary text: "\"ab<"
        // gives the text "\"ab".
        pos = start + 1;
        return scan_text(s, start, pos);
    }
    case '=': return single(xml_token_kind::equals, start, pos, 1);
    case '>': return single(xml_token_kind::close, start, pos, 1);
    case '<':
        // Markers are tried before tags, so "<!--" never reads as a tag named "!--".
        for (int m = 0; m < 4; ++m) {
            const xml_clear_marker& k = xml_clear_markers[m];
            if (std::strncmp(s + pos, k.open, k.open_length) == 0) {
                pos += k.open_length;
                return {xml_token_kind::clear, start, k.open_length, m};
            }
        }
        if (s[pos + 1] == '/') return single(xml_token_kind::end_tag_start, start, pos, 2);
        if (s[pos + 1] == '?') return single(xml_token_kind::declaration_start, start, pos, 2);
        return single(xml_token_kind::tag_start, start, pos, 1);
    case '/':
        if (s[pos + 1] == '>') return single(xml_token_kind::short_close, start, pos, 2);
        pos += 1;
        return scan_text(s, start, pos);
    default:
        // The first character is none of the delimiters above, so it is taken before scanning.
        pos += xml_char_length(s + pos);
        return scan_text(s, start, pos);
    }
}

}  // namespace velquor
