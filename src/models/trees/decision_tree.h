// The tree builder's worksheet side: its option table and the builder behind tree and
// tree_from_file.
#pragma once

#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "models/trees/tree_training.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

// The two-column table of names and values: names and the method upper-cased (not trimmed), a
// later row overriding an earlier one, numbers truncated toward zero. A number that is not
// finite or leaves the 32-bit range fails with a message naming its setting. The method is
// checked: "Error: wrong method of tree: only LS, GINI, or ENTROPY is valid."
tree_config read_tree_config(const CellMatrix& treeConfig);

// The shared builder of tree and tree_from_file: trains, caches the model and writes the report
// (handle text in cell (0, 0), last row "End of output: decision tree").
CellMatrix decision_tree(const std::vector<std::string>& xNames, const row_matrix& x, const std::string& yName,
                         const std::vector<double>& y, const std::string& weightName,
                         const std::vector<double>& weights, const CellMatrix& treeConfig);

}  // namespace velquor
