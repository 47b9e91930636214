// The tree of a parsed XML document: reference-counted handles to element records, the
// look-ups the PMML readers use, the building steps the parser uses, and the parse-error texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velquor {

struct xml_node_data;

// A handle to an element record, or the empty node (no record). Copies share the record;
// the record lives while any handle (a caller's, or its parent's children entry) refers to it.
class xml_node {
public:
    xml_node() noexcept = default;
    xml_node(const xml_node& other) noexcept;
    xml_node(xml_node&& other) noexcept;
    xml_node& operator=(const xml_node& other) noexcept;
    xml_node& operator=(xml_node&& other) noexcept;
    ~xml_node();

    bool is_empty() const { return data_ == nullptr; }
    const xml_node_data* data() const { return data_; }
    // Drops this handle's reference; the handle becomes the empty node.
    void release() noexcept;

    friend bool operator==(const xml_node& a, const xml_node& b) { return a.data_ == b.data_; }
    friend bool operator!=(const xml_node& a, const xml_node& b) { return a.data_ != b.data_; }

private:
    friend struct xml_node_access;
    xml_node_data* data_ = nullptr;
};

struct xml_attribute {
    std::string name;
    std::optional<std::string> value;  // absent when written without '='
};

// A section copied without parsing (CDATA, DOCTYPE, comment, PRE). Markers are static texts.
struct xml_clear {
    std::string value;
    const char* open_marker;
    const char* close_marker;
};

// Kinds in the document-order list: entry = index * 4 + kind.
enum xml_order_kind : int32_t { xml_kind_child = 0, xml_kind_attribute = 1, xml_kind_text = 2, xml_kind_clear = 3 };

struct xml_node_data {
    std::optional<std::string> name;  // absent only for the parser's document root
    bool is_declaration = false;
    xml_node_data* parent = nullptr;  // not owning
    std::vector<xml_node> children;
    std::vector<std::string> texts;
    std::vector<xml_clear> clears;
    std::vector<xml_attribute> attributes;
    std::vector<int32_t> order;
    int32_t references = 1;
    // Positions of the "NumericPredictor" children, built on first use and dropped when the
    // children change, so that reading them all in turn is linear.
    mutable std::vector<int32_t> predictor_positions;
    mutable bool predictor_positions_valid = false;

    int32_t child_count() const { return static_cast<int32_t>(children.size()); }
    int32_t text_count() const { return static_cast<int32_t>(texts.size()); }
    int32_t clear_count() const { return static_cast<int32_t>(clears.size()); }
    int32_t attribute_count() const { return static_cast<int32_t>(attributes.size()); }
};

// The process-wide empty node; every failed look-up returns a handle equal to it.
const xml_node& xml_empty_node();

// Look-ups. Names compare ignoring ASCII letter case. The empty node gives 0, the empty node
// or an absent value.
int32_t xml_child_count(const xml_node& node, const char* name);
// First matching child at *cursor or later (0 without a cursor); a hit sets *cursor to its
// position + 1, a miss leaves it unchanged.
xml_node xml_child_by_name(const xml_node& node, const char* name, int32_t* cursor = nullptr);
xml_node xml_child_by_index(const xml_node& node, int32_t position);
// j >= 0: the j-th (0-based) child named "NumericPredictor"; j < 0: the last such child.
xml_node xml_nth_numeric_predictor(const xml_node& node, int32_t j);
std::optional<std::string> xml_attribute_value(const xml_node& node, const char* name);
void xml_node_release(xml_node& node) noexcept;

// Building steps (used by the parser). An absent name or text adds nothing.
xml_node xml_node_create(xml_node_data* parent, std::optional<std::string> name, bool is_declaration);
xml_node xml_add_child(const xml_node& node, std::optional<std::string> name, bool is_declaration);
void xml_add_attribute(const xml_node& node, std::optional<std::string> name, std::optional<std::string> value);
void xml_add_text(const xml_node& node, std::optional<std::string> text);
// Absent markers mean "<![CDATA[" and "]]>".
void xml_add_clear(const xml_node& node, std::optional<std::string> value, const char* open_marker = nullptr,
                   const char* close_marker = nullptr);
void xml_delete_clear(const xml_node& node, int32_t position);
// When the record's last order entry is a comment and the one before it a text: removes the
// comment, appends `text` to that text and returns true. Otherwise changes nothing.
bool xml_join_text_over_comment(const xml_node& node, const std::string& text);
void xml_compact(const xml_node& node);

// Parse-error codes; 21 (too deep a nesting) is this reader's own addition.
enum xml_error : int32_t {
    xml_no_error = 0,
    xml_warning_unmatched_end_tag = 1,
    xml_warning_no_tag = 2,
    xml_error_no_data = 3,
    xml_error_missing_start_tag_name = 4,
    xml_error_missing_end_tag_name = 5,
    xml_error_unmatched_end_tag = 6,
    xml_error_unmatched_clear_end = 7,
    xml_error_unexpected_token = 8,
    xml_error_no_elements = 9,
    xml_error_file_not_found = 10,
    xml_error_first_tag_not_found = 11,
    xml_error_unknown_entity = 12,
    xml_error_char_above_255 = 13,
    xml_error_wide_conversion = 14,
    xml_error_too_deep = 21,
};

const char* xml_error_text(int32_t code);

}  // namespace velquor
