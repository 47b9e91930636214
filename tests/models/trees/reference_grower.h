// The grower as it was before the columns were presorted, the reference that the tests and
// benchmarks compare grow_tree with. Same arguments and results as grow_tree.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "models/trees/tree_grower.h"

using namespace velquor;

void reference_grow_tree(const row_matrix& data, const std::vector<std::string>& names,
                         const std::vector<std::int32_t>& xColumns, const std::vector<std::int32_t>& yColumns,
                         std::int32_t weightColumn, std::int32_t numTerminals, std::int32_t minSize,
                         std::int32_t minChild, std::int32_t maxLevel, std::string method,
                         std::vector<treeNode>& nodes);
