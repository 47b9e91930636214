/*
 * Stores a parsed XML tree in reference-counted records reached through xml_node handles. Copying
 * a handle adds a reference, and releasing the last one frees the record and its children without
 * recursion. Each record keeps children, texts, clears and attributes in separate arrays, and an
 * order array records how the first three interleave, as entries of index times four plus kind.
 * The builders append to both the data array and the order array, while lookups match names
 * ignoring ASCII case. A cached list of NumericPredictor child positions is rebuilt on first use
 * after any child is added.
 */
#include "data/xml/xml_node.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "data/xml/xml_ascii.h"

namespace velquor {

// Reaches a handle's private record pointer, so that builders can change records through const
// handles and free_records can strip children out of their handles.
struct xml_node_access {
    // A handle that takes over the reference the caller holds.
    static xml_node adopt(xml_node_data* data) {
        xml_node node;
        node.data_ = data;
        return node;
    }
    static xml_node_data* mutable_data(const xml_node& node) { return node.data_; }
    // take leaves the handle empty, so destroying it later does not touch the count again.
    static xml_node_data* take(xml_node& node) { return std::exchange(node.data_, nullptr); }
};

namespace {

const char* const k_numeric_predictor = "NumericPredictor";
const char* const k_cdata_open = "<![CDATA[";
const char* const k_cdata_close = "]]>";
const char* const k_comment_open = "<!--";

// Frees records whose count reached zero, children first in turn, without recursion so that a
// deep tree cannot exhaust the stack. A child still held elsewhere survives, detached.
void free_records(xml_node_data* first) {
    std::vector<xml_node_data*> pending{first};
    while (!pending.empty()) {
        xml_node_data* record = pending.back();
        pending.pop_back();
        for (xml_node& child : record->children) {
            xml_node_data* c = xml_node_access::take(child);
            // The parent link is cleared before the count drops, so a child kept alive by another
            // handle no longer points at the freed parent.
            c->parent = nullptr;
            if (--c->references == 0) pending.push_back(c);
        }
        delete record;
    }
}

// Arrays start at `step` entries and grow by `step`, or by half their size once that is more,
// so that a record with very many children is not copied over and over.
template <class T>
void append(std::vector<T>& array, T&& value, std::size_t step) {
    // Example with step 50: an array full at 50 grows to 100, at 100 to 150, and at 200 to 300.
    if (array.size() == array.capacity()) array.reserve(array.size() + std::max(step, array.size() / 2));
    array.push_back(std::forward<T>(value));
}

constexpr std::size_t k_array_step = 50;
constexpr std::size_t k_order_step = 150;

void append_order(xml_node_data* d, std::size_t index, xml_order_kind kind) {
    // The bound keeps index*4 + kind within int32_t; a larger index throws instead of wrapping.
    if (index > static_cast<std::size_t>(INT32_MAX / 4 - 1)) throw std::length_error("XML document too large");
    append(d->order, static_cast<int32_t>(index * 4 + kind), k_order_step);
}

// A record without a name never matches.
bool name_is(const xml_node_data* d, const char* name) { return d->name && xml_iequal(d->name->c_str(), name); }

}  // namespace

xml_node::xml_node(const xml_node& other) noexcept : data_(other.data_) {
    if (data_) ++data_->references;
}

xml_node::xml_node(xml_node&& other) noexcept : data_(std::exchange(other.data_, nullptr)) {}

xml_node& xml_node::operator=(const xml_node& other) noexcept {
    xml_node_data* taken = other.data_;  // read first: `other` may be this handle
    // Counting up before release keeps the count above zero when both handles share one record.
    if (taken) ++taken->references;
    release();
    data_ = taken;
    return *this;
}

xml_node& xml_node::operator=(xml_node&& other) noexcept {
    // A self-move would otherwise release the record and then take back the emptied pointer.
    if (this != &other) {
        release();
        data_ = std::exchange(other.data_, nullptr);
    }
    return *this;
}

xml_node::~xml_node() { release(); }

void xml_node::release() noexcept {
    xml_node_data* d = std::exchange(data_, nullptr);
    // A record with a parent is held by the parent's children entry, so it cannot reach zero
    // here; only roots and detached records are freed from a caller's handle.
    if (d && --d->references == 0) free_records(d);
}

const xml_node& xml_empty_node() {
    // A shared empty handle for callers that must return a reference when nothing is found.
    static const xml_node empty;
    return empty;
}

int32_t xml_child_count(const xml_node& node, const char* name) {
    const xml_node_data* d = node.data();
    if (!d || !name) return 0;
    int32_t count = 0;
    for (const xml_node& child : d->children)
        if (name_is(child.data(), name)) ++count;
    return count;
}

xml_node xml_child_by_name(const xml_node& node, const char* name, int32_t* cursor) {
    const xml_node_data* d = node.data();
    if (!d || !name) return xml_node();
    // A cursor resumes the search after the last match, so repeated calls visit same-named
    // children in order. A negative cursor starts at 0, and the cursor is left unchanged when
    // nothing more matches.
    int32_t start = cursor ? std::max<int32_t>(*cursor, 0) : 0;
    for (int32_t i = start; i < d->child_count(); ++i) {
        if (name_is(d->children[i].data(), name)) {
            if (cursor) *cursor = i + 1;
            return d->children[i];
        }
    }
    return xml_node();
}

xml_node xml_child_by_index(const xml_node& node, int32_t position) {
    const xml_node_data* d = node.data();
    if (!d || position < 0 || position >= d->child_count()) return xml_node();
    return d->children[position];
}

xml_node xml_nth_numeric_predictor(const xml_node& node, int32_t j) {
    const xml_node_data* d = node.data();
    if (!d) return xml_node();
    // The positions are computed once and reused until xml_add_child clears the flag.
    if (!d->predictor_positions_valid) {
        d->predictor_positions.clear();
        for (int32_t i = 0; i < d->child_count(); ++i)
            if (name_is(d->children[i].data(), k_numeric_predictor)) d->predictor_positions.push_back(i);
        d->predictor_positions.shrink_to_fit();
        d->predictor_positions_valid = true;
    }
    const std::vector<int32_t>& positions = d->predictor_positions;
    if (positions.empty()) return xml_node();
    // A negative j picks the last predictor. Example: with predictors at children 1 and 4, j 0
    // gives child 1, j 1 and j -1 give child 4, and j 2 gives an empty handle.
    if (j < 0) return d->children[positions.back()];
    if (static_cast<std::size_t>(j) >= positions.size()) return xml_node();
    return d->children[positions[j]];
}

std::optional<std::string> xml_attribute_value(const xml_node& node, const char* name) {
    const xml_node_data* d = node.data();
    if (!d || !name) return std::nullopt;
    for (const xml_attribute& a : d->attributes)
        if (xml_iequal(a.name.c_str(), name)) return a.value;
    return std::nullopt;
}

void xml_node_release(xml_node& node) noexcept { node.release(); }

xml_node xml_node_create(xml_node_data* parent, std::optional<std::string> name, bool is_declaration) {
    // adopt hands the new record's reference to the returned handle. The parent is recorded, but
    // the record is not added to the parent's children here.
    auto* d = new xml_node_data;
    d->name = std::move(name);
    d->is_declaration = is_declaration;
    d->parent = parent;
    return xml_node_access::adopt(d);
}

xml_node xml_add_child(const xml_node& node, std::optional<std::string> name, bool is_declaration) {
    xml_node_data* d = xml_node_access::mutable_data(node);
    if (!d || !name) return xml_node();
    // The order entry goes in first, using the index the child is about to get; the returned
    // handle is a second reference beside the one held in children.
    append_order(d, d->children.size(), xml_kind_child);
    append(d->children, xml_node_create(d, std::move(name), is_declaration), k_array_step);
    d->predictor_positions_valid = false;
    return d->children.back();
}

void xml_add_attribute(const xml_node& node, std::optional<std::string> name, std::optional<std::string> value) {
    xml_node_data* d = xml_node_access::mutable_data(node);
    if (!d || !name) return;
    // Attributes get no order entry, so their place among children and texts is not kept.
    append(d->attributes, xml_attribute{std::move(*name), std::move(value)}, k_array_step);
}

void xml_add_text(const xml_node& node, std::optional<std::string> text) {
    xml_node_data* d = xml_node_access::mutable_data(node);
    if (!d || !text) return;
    append_order(d, d->texts.size(), xml_kind_text);
    append(d->texts, std::move(*text), k_array_step);
}

void xml_add_clear(const xml_node& node, std::optional<std::string> value, const char* open_marker,
                   const char* close_marker) {
    xml_node_data* d = xml_node_access::mutable_data(node);
    if (!d || !value) return;
    append_order(d, d->clears.size(), xml_kind_clear);
    append(d->clears,
           xml_clear{std::move(*value), open_marker ? open_marker : k_cdata_open,
                     close_marker ? close_marker : k_cdata_close},
           k_array_step);
}

void xml_delete_clear(const xml_node& node, int32_t position) {
    xml_node_data* d = xml_node_access::mutable_data(node);
    if (!d || position < 0 || position >= d->clear_count()) return;
    d->clears.erase(d->clears.begin() + position);
    // removed is the order entry the deleted clear had. Later clears move down one place, so their
    // entries drop by four to keep pointing at the same values: deleting clear 1 of 0, 1, 2
    // removes 1*4+kind and turns 2*4+kind into 1*4+kind.
    const int32_t removed = position * 4 + xml_kind_clear;
    auto entry_at = std::find(d->order.begin(), d->order.end(), removed);
    if (entry_at != d->order.end()) d->order.erase(entry_at);
    for (int32_t& entry : d->order)
        if ((entry & 3) == xml_kind_clear && entry > removed) entry -= 4;
}

bool xml_join_text_over_comment(const xml_node& node, const std::string& text) {
    xml_node_data* d = xml_node_access::mutable_data(node);
    if (!d || d->texts.empty() || d->clears.empty() || d->order.size() < 2) return false;
    // This applies only when the last two order entries are a text followed by a clear opened with
    // the comment marker. The comment is then dropped and the new text appended to that earlier
    // text, joining the text the comment had split.
    const int32_t last = d->order.back(), before = d->order[d->order.size() - 2];
    if ((last & 3) != xml_kind_clear || (before & 3) != xml_kind_text) return false;
    if (std::strcmp(d->clears[last >> 2].open_marker, k_comment_open) != 0) return false;
    if ((last >> 2) == d->clear_count() - 1) {
        // The newest entry is the newest clear: both come off the end, with no scan of the
        // order list, so that many such joins after many children stay linear.
        d->clears.pop_back();
        d->order.pop_back();
    } else {
        xml_delete_clear(node, last >> 2);
    }
    // before >> 2 is the text's index within texts.
    d->texts[before >> 2] += text;
    return true;
}

void xml_compact(const xml_node& node) {
    xml_node_data* d = xml_node_access::mutable_data(node);
    if (!d) return;
    // Frees the spare capacity that the growth steps of append leave behind.
    d->children.shrink_to_fit();
    d->texts.shrink_to_fit();
    d->clears.shrink_to_fit();
    d->attributes.shrink_to_fit();
    d->order.shrink_to_fit();
}

const char* xml_error_text(int32_t code) {
    static const char* const texts[] = {
        "No error",
        "Warning: Unmatched end tag",
        "Warning: No XML tag found",
        "Error: No XML data",
        "Error: Missing start tag name",
        "Error: Missing end tag name",
        "Error: Unmatched end tag",
        "Error: Unmatched clear tag end",
        "Error: Unexpected token found",
        "Error: No elements found",
        "Error: File not found",
        "Error: First Tag not found",
        "Error: Unknown character entity",
        "Error: Character code above 255 is forbidden in MultiByte char mode.",
        "Error: unable to convert between WideChar and MultiByte chars",
        "Error: unable to open file for writing",
        "Error: cannot write into file",
        "Warning: Base64-string length is not a multiple of 4",
        "Error: Base64-string contains an illegal character",
        "Warning: Base64-string is truncated",
        "Error: Base64 decode output buffer is too small",
        "Error: Elements nested too deeply",
    };
    // Codes index the table directly, so 12 is the unknown-entity text and 13 the above-255 text;
    // negative or past-the-end codes give "Unknown".
    const int32_t count = static_cast<int32_t>(sizeof texts / sizeof texts[0]);
    return (code >= 0 && code < count) ? texts[code] : "Unknown";
}

}  // namespace velquor
