/*
 * Turns a tree's node list into nested code through four callbacks of tree_code_lines.
 * walk_tree_nesting gives each node one map entry under its nodeStr, plus two marker entries for a
 * split node, then walks the map in key order and picks the callback from the node's terminal flag
 * and the entry's kind. check_tree_code_names passes the name of each split variable across the
 * trees to check_code_name.
 */
#include "models/trees/tree_code_nesting.h"

#include <map>

#include "models/trees/tree_scoring.h"
#include "models/scoring/code_name_check.h"

namespace velquor {

namespace {

enum class entry_kind { node, middle, closing };

struct nesting_entry {
    const treeNode* node;
    entry_kind kind;
};

// Only the first 'A' is replaced; a text without one comes back unchanged, so its emplace meets
// the node's own key and adds nothing.
std::string with_first_a(const std::string& text, char letter) {
    std::string copy = text;
    const std::size_t a = copy.find('A');
    if (a != std::string::npos) copy[a] = letter;
    return copy;
}

}  // namespace

void walk_tree_nesting(const std::vector<treeNode>& nodes, tree_code_lines& lines) {
    std::map<std::string, nesting_entry> ordered;  // byte order of std::string
    for (const treeNode& node : nodes) {
        // emplace keeps the first entry of a key, so of two nodes sharing a nodeStr only the
        // earlier in the vector is written.
        ordered.emplace(node.nodeStr, nesting_entry{&node, entry_kind::node});
        if (node.terminal) continue;
        ordered.emplace(with_first_a(node.nodeStr, 'M'), nesting_entry{&node, entry_kind::middle});
        ordered.emplace(with_first_a(node.nodeStr, 'S'), nesting_entry{&node, entry_kind::closing});
    }
    for (const auto& [text, entry] : ordered) {
        const treeNode& node = *entry.node;
        // A negative level gives no indent, as level 0 does.
        const std::string indent(static_cast<std::size_t>(node.level > 0 ? node.level : 0), '\t');
        // The terminal flag is tested first; terminal nodes get only their plain entry anyway.
        if (node.terminal) lines.leaf(node, indent);
        else if (entry.kind == entry_kind::middle) lines.middle(node, indent);
        else if (entry.kind == entry_kind::closing) lines.closing(node, indent);
        else lines.condition(node, indent);
    }
}

void check_tree_code_names(const treeList& trees, const std::vector<std::string>& names) {
    // names.at throws std::out_of_range for a split index outside the names.
    for (std::int32_t v : trees_split_variables(trees)) check_code_name(names.at(static_cast<std::size_t>(v)));
}

}  // namespace velquor
