// Applying grown trees to data. Data columns are matched to the tree's split variables by
// exact name (case and blanks count), once per call; variables the tree never splits on need
// not be present. A value at or below a split point goes left, anything else (NaN) right.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "models/trees/tree_records.h"

namespace velquor {

// The distinct splitVariable of the split (non-terminal) nodes, ascending.
std::vector<std::int32_t> tree_split_variables(const std::vector<treeNode>& nodes);
std::vector<std::int32_t> trees_split_variables(const treeList& trees);

// predictions: one per data row, the value of the leaf reached. Fails with "The variable used
// in tree: <name>: cannot be found in data matrix" before anything is written.
void tree_predict_rows(const std::vector<std::string>& treeNames, const std::vector<treeNode>& nodes,
                       const row_matrix& data, const std::vector<std::string>& dataNames,
                       std::vector<double>& predictions);
// nodeTexts: one per data row, the nodeStr of the leaf reached.
void tree_terminal_node_rows(const std::vector<std::string>& treeNames, const std::vector<treeNode>& nodes,
                             const row_matrix& data, const std::vector<std::string>& dataNames,
                             std::vector<std::string>& nodeTexts);

}  // namespace velquor
