// The nesting walk shared by the tree and boosting code writers. Every node goes into a map
// ordered by the bytes of its nodeStr; each split node also goes in under its text with the
// first 'A' made 'M' (the "else" between its subtrees) and 'S' (its closing). Since
// 'A' < 'L' < 'M' < 'R' < 'S', the walk meets a split node, its left subtree, its 'M' copy, its
// right subtree and its 'S' copy, in that order. The indent is one tab per level.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "models/trees/tree_records.h"

namespace velquor {

class tree_code_lines {
public:
    virtual ~tree_code_lines() = default;
    virtual void condition(const treeNode& node, const std::string& indent) = 0;
    virtual void leaf(const treeNode& node, const std::string& indent) = 0;
    virtual void middle(const treeNode& node, const std::string& indent) = 0;
    virtual void closing(const treeNode& node, const std::string& indent) = 0;
};

void walk_tree_nesting(const std::vector<treeNode>& nodes, tree_code_lines& lines);

// Refuses (check_code_name) every name a split node of the trees writes into code.
void check_tree_code_names(const treeList& trees, const std::vector<std::string>& names);

}  // namespace velquor
