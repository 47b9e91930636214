// The walk from the root to a leaf, with the children of every node looked up once per call.
#include "models/trees/tree_scoring.h"

#include <map>
#include <set>
#include <unordered_map>

#include "core/error.h"

namespace velquor {

namespace {

// What the walk needs of the list: per node its data column (split nodes) and the positions
// of its children.
struct tree_walker {
    // Indexed by node position: column is the data column of a split node's variable, left and
    // right are the positions of its children; all three stay none on leaves.
    std::vector<std::size_t> column, left, right;
    std::size_t root = 0;
};

// Marks the leaf slots of the walker's vectors; the walk never reads them, since it stops at a
// terminal node.
constexpr std::size_t none = static_cast<std::size_t>(-1);

// Resolves names and child positions once, so the walk for each row is only vector lookups.
// Matching takes the first equal name in dataNames, and an unmatched split variable throws before
// any row is scored.
tree_walker prepare_walk(const std::vector<std::string>& treeNames, const std::vector<treeNode>& nodes,
                         const std::vector<std::string>& dataNames) {
    std::map<std::int32_t, std::size_t> columns;
    for (std::int32_t v : tree_split_variables(nodes)) {
        const std::string& name = treeNames.at(static_cast<std::size_t>(v));
        std::size_t j = 0;
        while (j < dataNames.size() && dataNames[j] != name) ++j;
        if (j == dataNames.size())
            throw velquor::error("The variable used in tree: " + name + ": cannot be found in data matrix");
        columns[v] = j;
    }
    // The first node of each index counts, as a search from the start of the list finds it.
    std::unordered_map<std::int64_t, std::size_t> position;
    // Example: with nodeIndex 3 at positions 2 and 7, position 7 is stored first and is then
    // overwritten by 2.
    for (std::size_t i = nodes.size(); i-- > 0;) position[nodes[i].nodeIndex] = i;
    auto find = [&](std::int64_t index) {
        const auto it = position.find(index);
        if (it == position.end()) throw velquor::error("Error: the tree has a split node without its children");
        return it->second;
    };
    tree_walker w;
    w.column.assign(nodes.size(), none);
    w.left.assign(nodes.size(), none);
    w.right.assign(nodes.size(), none);
    // An empty list, or one without nodeIndex 1, throws here with the children message.
    w.root = find(1);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].terminal) continue;
        w.column[i] = columns.at(nodes[i].splitVariable);
        // Child indexes are computed in 64 bits, so 2k + 1 cannot overflow the 32-bit nodeIndex
        // range.
        w.left[i] = find(2 * static_cast<std::int64_t>(nodes[i].nodeIndex));
        w.right[i] = find(2 * static_cast<std::int64_t>(nodes[i].nodeIndex) + 1);
    }
    return w;
}

// Equality goes left: with splitPoint 2.5 and a value of 2.5, the test holds. A NaN value fails
// the comparison and goes right.
std::size_t leaf_of_row(const tree_walker& w, const std::vector<treeNode>& nodes, const std::vector<double>& row) {
    std::size_t i = w.root;
    while (!nodes[i].terminal) i = nodes[i].splitPoint >= row[w.column[i]] ? w.left[i] : w.right[i];
    return i;
}

}  // namespace

// std::set gives ascending output without duplicates; terminal nodes are skipped even though they
// still carry a split candidate.
std::vector<std::int32_t> tree_split_variables(const std::vector<treeNode>& nodes) {
    std::set<std::int32_t> variables;
    for (const treeNode& node : nodes)
        if (!node.terminal) variables.insert(node.splitVariable);
    return {variables.begin(), variables.end()};
}

// Same rule as tree_split_variables, applied to the union of every tree in the list.
std::vector<std::int32_t> trees_split_variables(const treeList& trees) {
    std::set<std::int32_t> variables;
    for (const std::vector<treeNode>& nodes : trees)
        for (const treeNode& node : nodes)
            if (!node.terminal) variables.insert(node.splitVariable);
    return {variables.begin(), variables.end()};
}

void tree_predict_rows(const std::vector<std::string>& treeNames, const std::vector<treeNode>& nodes,
                       const row_matrix& data, const std::vector<std::string>& dataNames,
                       std::vector<double>& predictions) {
    // The walker is built even when data has no rows, so a missing column or root still throws on
    // an empty matrix.
    const tree_walker w = prepare_walk(treeNames, nodes, dataNames);
    predictions.assign(data.size(), 0.0);
    for (std::size_t r = 0; r < data.size(); ++r) predictions[r] = nodes[leaf_of_row(w, nodes, data[r])].value;
}

void tree_terminal_node_rows(const std::vector<std::string>& treeNames, const std::vector<treeNode>& nodes,
                             const row_matrix& data, const std::vector<std::string>& dataNames,
                             std::vector<std::string>& nodeTexts) {
    // Same walk as tree_predict_rows, but it keeps the leaf's path text instead of its value.
    const tree_walker w = prepare_walk(treeNames, nodes, dataNames);
    nodeTexts.assign(data.size(), std::string());
    for (std::size_t r = 0; r < data.size(); ++r) nodeTexts[r] = nodes[leaf_of_row(w, nodes, data[r])].nodeStr;
}

}  // namespace velquor
