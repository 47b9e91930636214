// The training step shared by tree and tree_from_file.
#include "models/trees/tree_training.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/error.h"
#include "models/trees/tree_grower.h"

namespace velquor {

void train_tree(const row_matrix& data, const std::vector<std::string>& names, const std::vector<std::int32_t>& xColumns,
                std::int32_t yColumn, std::int32_t weightColumn, std::int32_t numTerminals, std::int32_t minSize,
                std::int32_t minChild, std::int32_t maxLevel, const std::string& method, row_matrix& importance,
                std::vector<treeNode>& nodes) {
    grow_tree(data, names, xColumns, {yColumn}, weightColumn, numTerminals, minSize, minChild, maxLevel, method,
              nodes);
    std::map<std::int32_t, double> totals;  // ascending column order
    for (treeNode& node : nodes) {
        node.value = node.yMeans[0];
        if (!node.terminal) totals[node.splitVariable] += node.gain;
    }
    rank_importance_by_gain(totals, importance);
}

void rank_importance_by_gain(const std::map<std::int32_t, double>& totals, row_matrix& importance) {
    std::vector<std::pair<std::int32_t, double>> ranked(totals.begin(), totals.end());
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    importance.clear();
    if (ranked.empty()) return;
    const double root_max = std::sqrt(ranked.front().second);
    for (const auto& [column, total] : ranked)
        importance.push_back({static_cast<double>(column), 100.0 * std::sqrt(total) / root_max});
}

}  // namespace velquor
