/*
 * Turns a zero-terminated XML text into a tree of xml_node records by recursive descent over the
 * tokenizer, and reports an error code with a line and column. One parser object holds a single
 * read position that every method advances. parse_element calls parse_tag for a start tag's
 * attributes, recurses for each child, and hands character data to flush_text and copied sections
 * to parse_clear. Character data is never gathered token by token: text_start_ marks where pending
 * text begins, and each markup boundary flushes the trimmed, decoded span before it.
 * xml_parse_string lifts a lone top element out of the unnamed root and picks the element named by
 * first_tag.
 */
#include "data/xml/xml_parser.h"

#include <climits>
#include <cstring>
#include <string>

#include "data/xml/xml_ascii.h"
#include "data/xml/xml_decode.h"
#include "data/xml/xml_encoding.h"
#include "data/xml/xml_token.h"

namespace velquor {

namespace {

// Marks that no character data is pending, so flush_text adds nothing until markup sets
// text_start_ again.
constexpr std::size_t k_none = static_cast<std::size_t>(-1);
const char* const k_doctype_subset_close = "]>";

// Whether the element name equals the name written at `place`, which must end there.
bool tag_compare(const std::optional<std::string>& name, const char* place) {
    // An absent name, as the parser's root has, matches nothing, so no end tag can close the root.
    if (!name) return false;
    const std::size_t n = name->size();
    if (!xml_iequal_n(name->c_str(), place, n)) return false;
    const char after = place[n];
    // The byte after the name must end a name, so "</ab>" does not match an element "a": with
    // place "ab>", 'a' matches but the next byte is 'b'.
    return xml_is_space(after) || after == '/' || after == '<' || after == '>' || after == '=';
}

class parser {
public:
    explicit parser(const char* text) : s_(text) {}

    // stop unwinds every enclosing call and is returned both on an error and at the end of the
    // text, so a normal parse of the root also ends with stop; complete means the element was
    // closed and the caller goes on.
    enum class outcome { stop, complete };

    outcome parse_root(const xml_node& root) {
        // Text before the first tag is collected too, into the root.
        text_start_ = 0;
        return parse_element(root, 0, false);
    }

    int32_t error() const { return error_; }
    std::size_t position() const { return pos_; }
    std::size_t unmatched_end_position() const { return error1_pos_; }

private:
    outcome fail(int32_t code) {
        error_ = code;
        return outcome::stop;
    }

    // Only records the warning and where the end tag was met; parsing goes on.
    void warn_unmatched(std::size_t at) {
        error_ = xml_warning_unmatched_end_tag;
        error1_pos_ = at;
    }

    // Raw bytes, not entity-decoded.
    std::string copy(const xml_token& t) const { return std::string(s_ + t.start, t.length); }

    outcome parse_element(const xml_node& node, int depth, bool inside_tag);
    outcome parse_tag(const xml_node& node, bool& inside_tag);
    bool flush_text(const xml_node& node, std::size_t end);
    bool parse_clear(const xml_node& node, const xml_token& open);

    const char* s_;
    std::size_t pos_ = 0;
    std::size_t text_start_ = k_none;
    std::size_t error1_pos_ = 0;
    int32_t error_ = xml_no_error;
    // Points into the text itself; tag_compare reads the name there up to its delimiter.
    const char* pending_end_ = nullptr;  // name of an end tag that closes an outer element
};

// Inside a start tag: attributes up to '>' (continue with the content) or '/>' (complete).
parser::outcome parser::parse_tag(const xml_node& node, bool& inside_tag) {
    const xml_node_data* d = node.data();
    // name holds the last attribute name read; when another name or the tag's end follows instead
    // of '=', it is stored with no value.
    enum { attribute_name, equals, value } state = attribute_name;
    xml_token name{};
    for (;;) {
        const xml_token t = xml_next_token(s_, pos_);
        switch (state) {
        case attribute_name:
            if (t.kind == xml_token_kind::text) {
                name = t;
                state = equals;
            } else if (t.kind == xml_token_kind::close) {
                // '>' ends the start tag: content text begins after it, and inside_tag false tells
                // parse_element to read the content.
                text_start_ = pos_;
                inside_tag = false;
                return outcome::complete;
            } else if (t.kind == xml_token_kind::short_close) {
                // '/>' leaves inside_tag true, which parse_element takes as an element with no
                // content.
                xml_compact(node);
                text_start_ = pos_;
                return outcome::complete;
            } else {
                return fail(xml_error_unexpected_token);
            }
            break;
        case equals:
            if (t.kind == xml_token_kind::text) {
                // In "<a b c=1>", b is followed by another name and is stored without a value.
                xml_add_attribute(node, copy(name), std::nullopt);
                name = t;
            } else if (t.kind == xml_token_kind::equals) {
                state = value;
            } else if (t.kind == xml_token_kind::close || t.kind == xml_token_kind::short_close) {
                text_start_ = pos_;
                bool short_close = t.kind == xml_token_kind::short_close;
                // "?>" ends a declaration only when it is nested below a top element.
                if (d->is_declaration && name.length > 0 && s_[name.start + name.length - 1] == '?') {
                    --name.length;
                    if (d->parent && d->parent->parent) short_close = true;
                }
                if (name.length > 0) xml_add_attribute(node, copy(name), std::nullopt);
                if (short_close) {
                    xml_compact(node);
                    return outcome::complete;
                }
                inside_tag = false;
                return outcome::complete;
            } else {
                // The end of the text inside a tag is refused here too, never waited on.
                return fail(xml_error_unexpected_token);
            }
            break;
        case value:
            if (t.kind == xml_token_kind::text || t.kind == xml_token_kind::quoted_text) {
                std::size_t begin = t.start, length = t.length;
                // An unquoted value in a declaration, as in "v=1?>", loses its trailing '?' and
                // reads "1".
                if (d->is_declaration && length > 0 && s_[begin + length - 1] == '?') --length;
                if (name.length > 0) {
                    if (t.kind == xml_token_kind::quoted_text) {
                        // Drops the quote bytes: "\"ab\"" has length 4 and gives begin + 1 and
                        // length 2; lengths below 2 give an empty value.
                        begin += 1;
                        length = length >= 2 ? length - 2 : 0;
                    }
                    std::string decoded;
                    // A decoding failure stops the whole parse with its code.
                    if (int32_t code = xml_decode_text(s_ + begin, length, decoded)) return fail(code);
                    xml_add_attribute(node, copy(name), std::move(decoded));
                }
                state = attribute_name;
            } else {
                return fail(xml_error_unexpected_token);
            }
            break;
        }
    }
}

// One element: its start tag (unless it is the root) and its content. `depth` is 0 for the root.
parser::outcome parser::parse_element(const xml_node& node, int depth, bool inside_tag) {
    const xml_node_data* d = node.data();
    if (inside_tag) {
        if (parse_tag(node, inside_tag) == outcome::stop) return outcome::stop;
        if (inside_tag) return outcome::complete;  // '/>'
    }
    for (;;) {
        const xml_token t = xml_next_token(s_, pos_);
        switch (t.kind) {
        case xml_token_kind::text:
        case xml_token_kind::quoted_text:
        case xml_token_kind::close:
        case xml_token_kind::short_close:
        case xml_token_kind::equals:
            break;  // character data is taken from the text by position
        case xml_token_kind::tag_start:
        case xml_token_kind::declaration_start: {
            // Text before the tag belongs to this element.
            if (!flush_text(node, t.start)) return outcome::stop;
            const xml_token name = xml_next_token(s_, pos_);
            if (name.kind != xml_token_kind::text) return fail(xml_error_missing_start_tag_name);
            // Checked after the name, so a missing name is reported first; an over-deep element is
            // never added.
            if (depth >= xml_max_depth) return fail(xml_error_too_deep);
            // '<?' children are marked as declarations, which changes how parse_tag reads "?>".
            xml_node child = xml_add_child(node, copy(name), t.kind == xml_token_kind::declaration_start);
            if (parse_element(child, depth + 1, true) == outcome::stop) return outcome::stop;
            // For "<a><b></a>", b's content meets "</a>", warns and closes b; back in a's loop the
            // pending name matches "a", so a is closed as well.
            if (pending_end_) {
                // At the root no element can take the end tag, so it becomes error 6.
                if (depth == 0) return fail(xml_error_unmatched_end_tag);
                if (tag_compare(d->name, pending_end_)) {
                    pending_end_ = nullptr;
                    xml_compact(node);
                }
                // Whether or not the name matched here, this element is closed; an unmatched name
                // goes on to the next enclosing call.
                return outcome::complete;
            }
            break;
        }
        case xml_token_kind::end_tag_start: {
            if (!flush_text(node, t.start)) return outcome::stop;
            const xml_token name = xml_next_token(s_, pos_);
            if (name.kind != xml_token_kind::text) return fail(xml_error_missing_end_tag_name);
            // Spaces between the name and '>' are skipped by the tokenizer.
            if (xml_next_token(s_, pos_).kind != xml_token_kind::close) return fail(xml_error_missing_end_tag_name);
            // Text after the end tag belongs to the enclosing element, which flushes it at its
            // next boundary.
            text_start_ = pos_;
            // A mismatched end tag still closes this element; its name is kept for the enclosing
            // calls to match.
            if (!tag_compare(d->name, s_ + name.start)) {
                warn_unmatched(pos_);
                pending_end_ = s_ + name.start;
            }
            xml_compact(node);
            return outcome::complete;
        }
        case xml_token_kind::clear:
            if (!flush_text(node, t.start)) return outcome::stop;
            if (!parse_clear(node, t)) return outcome::stop;
            // Text after the section begins right after its close marker.
            text_start_ = pos_;
            break;
        case xml_token_kind::end_of_data:
            // An element still open at the end of the text gives warning 1 at the end position;
            // declarations and the root are exempt, since a top-level declaration holds the rest
            // of the document.
            if (!d->is_declaration && d->parent) warn_unmatched(pos_);
            // A decoding failure here still sets error_ inside flush_text.
            flush_text(node, pos_);
            return outcome::stop;
        }
    }
}

// Adds the pending data from text_start_ to `end` as one text, trimmed of whitespace at both ends;
// whitespace-only data adds nothing. Returns false only when decoding fails, with the code in
// error_.
bool parser::flush_text(const xml_node& node, std::size_t end) {
    if (text_start_ == k_none) return true;
    std::size_t begin = text_start_;
    // Cleared first so the same span can never be added twice.
    text_start_ = k_none;
    while (begin < end && xml_is_space(s_[begin])) ++begin;
    while (end > begin && xml_is_space(s_[end - 1])) --end;
    if (begin == end) return true;
    std::string text;
    if (int32_t code = xml_decode_text(s_ + begin, end - begin, text)) {
        error_ = code;
        return false;
    }
    // In "a<!--c-->b", the text "b" is appended to "a" to give "ab" and the comment record is
    // removed.
    if (!xml_join_text_over_comment(node, text)) xml_add_text(node, std::move(text));
    return true;
}

bool parser::parse_clear(const xml_node& node, const xml_token& open) {
    const xml_clear_marker& marker = xml_clear_markers[open.marker];
    const char* close = marker.close;
    const std::size_t begin = pos_;
    const char* end = nullptr;
    // A DOCTYPE ends at its first '>' unless a '<' comes first, which means an internal subset
    // ending at "]>". "<!DOCTYPE x [<!ENTITY e 'v'>]>" stores " x [<!ENTITY e 'v'>" with the close
    // "]>".
    if (open.marker == xml_marker_doctype) {
        std::size_t p = pos_;
        while (s_[p] != '\0' && s_[p] != '<' && s_[p] != '>') p += xml_char_length(s_ + p);
        if (s_[p] == '>') {
            end = s_ + p;
        } else if (s_[p] == '<') {
            close = k_doctype_subset_close;  // an internal subset
            end = std::strstr(s_ + p, close);
        }
    } else {
        end = std::strstr(s_ + pos_, close);
    }
    // No close marker before the end of the text gives error 7; a DOCTYPE whose scan reaches the
    // terminator ends here too.
    if (!end) {
        error_ = xml_error_unmatched_clear_end;
        return false;
    }
    const std::size_t length = static_cast<std::size_t>(end - s_) - begin;
    // An empty section such as "<!---->" adds no record but is still skipped.
    if (length > 0) xml_add_clear(node, std::string(s_ + begin, length), marker.open, close);
    pos_ = static_cast<std::size_t>(end - s_) + std::strlen(close);
    return true;
}

// Line and column (from 1) of a byte offset, counting characters; saturates at INT32_MAX.
void line_and_column(const char* s, std::size_t position, int32_t& line, int32_t& column) {
    long long l = 1, c = 1;
    for (std::size_t p = 0; p < position && s[p] != '\0'; p += xml_char_length(s + p)) {
        if (s[p] == '\n') {
            ++l;
            c = 1;
        } else {
            ++c;
        }
    }
    line = static_cast<int32_t>(l < INT32_MAX ? l : INT32_MAX);
    column = static_cast<int32_t>(c < INT32_MAX ? c : INT32_MAX);
}

}  // namespace

xml_node xml_parse_string(const char* text, const char* first_tag, xml_results* results) {
    xml_results local;
    xml_results& r = results ? *results : local;
    // Cleared first, so line and column stay 0 unless an error is placed below.
    r = xml_results{};
    if (!text) {
        r.error = xml_error_no_elements;
        return xml_node();
    }
    // The unnamed, parentless record collects all top-level content.
    xml_node candidate = xml_node_create(nullptr, std::nullopt, false);
    parser p(text);
    // The outcome is read from error(), since a full parse also returns stop.
    p.parse_root(candidate);
    int32_t error = p.error();
    const xml_node_data* root = candidate.data();
    if (root->children.empty()) error = xml_warning_no_tag;
    // For "<a/>" the result is element a; with any text, section or attribute beside it, as in
    // "x<a/>", the unnamed root is kept.
    if (root->child_count() == 1 && root->texts.empty() && root->clears.empty() && root->attributes.empty())
        candidate = xml_node(root->children[0]);  // the root goes, its one child stays, detached

    xml_node result;
    if (error <= xml_warning_no_tag) {
        if (first_tag && *first_tag) {
            const xml_node_data* c = candidate.data();
            // A top element already named first_tag is kept; otherwise its first direct child of
            // that name is taken.
            if (!c->name || !xml_iequal(c->name->c_str(), first_tag)) {
                xml_node found = xml_child_by_name(candidate, first_tag);
                if (found.is_empty()) {
                    // No line or column is given for this error.
                    r.error = xml_error_first_tag_not_found;
                    return xml_node();
                }
                candidate = std::move(found);
            }
        }
        // With any other code result stays empty, and the tree is released when candidate goes out
        // of scope.
        result = std::move(candidate);
    }
    r.error = error;
    if (error != xml_no_error) {
        // An unmatched end tag is placed where it was met; anything else where the parse ended.
        std::size_t at = error == xml_warning_unmatched_end_tag ? p.unmatched_end_position() : p.position();
        line_and_column(text, at, r.line, r.column);
    }
    return result;
}

}  // namespace velquor
