// The training step shared by tree and tree_from_file.
#include "models/trees/tree_training.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/error.h"
#include "models/trees/tree_grower.h"
#include "stats/binary_target.h"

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

decision_tree_fit fit_decision_tree(const std::vector<std::string>& xNames, const row_matrix& x,
                                    const std::string& yName, const std::vector<double>& y,
                                    const std::string& weightName, const std::vector<double>& weights,
                                    const tree_config& config) {
    decision_tree_fit fit;
    std::vector<double>& target = fit.target;
    target = y;
    if (config.method != "LS") {
        row_matrix frequencies;
        check_binary_target(target, fit.levels, frequencies);
    }
    if (x.empty()) throw velquor::error("No input data for X");
    const std::size_t n = x.size(), p = x[0].size();
    row_matrix data(n, std::vector<double>(p + 2));
    for (std::size_t i = 0; i < n; ++i) {
        std::copy(x[i].begin(), x[i].begin() + static_cast<std::ptrdiff_t>(p), data[i].begin());
        data[i][p] = target[i];
        data[i][p + 1] = weights[i];
    }
    std::vector<std::string>& names = fit.names;
    names = xNames;
    names.push_back(yName);
    names.push_back(weightName);
    std::vector<std::int32_t> xColumns(p);
    for (std::size_t j = 0; j < p; ++j) xColumns[j] = static_cast<std::int32_t>(j);

    train_tree(data, names, xColumns, static_cast<std::int32_t>(p), static_cast<std::int32_t>(p + 1),
               config.numTerminals, config.minSize, config.minChild, config.maxLevel, config.method, fit.importance,
               fit.nodes);
    return fit;
}

}  // namespace velquor
