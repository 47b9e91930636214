// The training step shared by tree and tree_from_file.
#include "models/trees/tree_training.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "core/error.h"
#include "models/trees/tree_grower.h"
#include "stats/binary_target.h"

namespace velquor {

// grow_tree receives the single target column as a one-element list; node values and the
// importance ranking are then derived from the grown nodes.
void train_tree(const row_matrix& data, const std::vector<std::string>& names, const std::vector<std::int32_t>& xColumns,
                std::int32_t yColumn, std::int32_t weightColumn, std::int32_t numTerminals, std::int32_t minSize,
                std::int32_t minChild, std::int32_t maxLevel, const std::string& method, row_matrix& importance,
                std::vector<treeNode>& nodes) {
    grow_tree(data, names, xColumns, {yColumn}, weightColumn, numTerminals, minSize, minChild, maxLevel, method,
              nodes);
    std::map<std::int32_t, double> totals;  // ascending column order
    for (treeNode& node : nodes) {
        // Every node, leaf or split, gets its weighted target mean as its prediction; for a 0/1
        // classification target that mean is the weighted share of 1.
        node.value = node.yMeans[0];
        // Gains are summed per variable over all split nodes, so a variable split twice with gains
        // 3 and 5 totals 8.
        if (!node.terminal) totals[node.splitVariable] += node.gain;
    }
    rank_importance_by_gain(totals, importance);
}

void rank_importance_by_gain(const std::map<std::int32_t, double>& totals, row_matrix& importance) {
    std::vector<std::pair<std::int32_t, double>> ranked(totals.begin(), totals.end());
    // stable_sort keeps the map's ascending column order among equal totals.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    importance.clear();
    if (ranked.empty()) return;
    // Scores are square roots taken relative to the largest total; for example, totals {2: 16, 5:
    // 4} give the rows (2, 100) and (5, 50).
    const double root_max = std::sqrt(ranked.front().second);
    for (const auto& [column, total] : ranked)
        importance.push_back({static_cast<double>(column), 100.0 * std::sqrt(total) / root_max});
}

training_table make_training_table(const std::vector<std::string>& xNames, const row_matrix& x,
                                   const std::string& yName, const std::vector<double>& target,
                                   const std::string& weightName, const std::vector<double>& weights) {
    if (x.empty()) throw velquor::error("No input data for X");
    // p comes from the first row; target and weights are read at every row index, so each needs at
    // least n entries.
    const std::size_t n = x.size(), p = x[0].size();
    training_table table;
    // Row layout: x in columns 0..p-1, the target at p and the weight at p+1, which
    // fit_decision_tree passes as yColumn and weightColumn.
    table.data.assign(n, std::vector<double>(p + 2));
    for (std::size_t i = 0; i < n; ++i) {
        std::copy(x[i].begin(), x[i].begin() + static_cast<std::ptrdiff_t>(p), table.data[i].begin());
        table.data[i][p] = target[i];
        table.data[i][p + 1] = weights[i];
    }
    table.names = xNames;
    table.names.push_back(yName);
    table.names.push_back(weightName);
    table.xColumns.resize(p);
    for (std::size_t j = 0; j < p; ++j) table.xColumns[j] = static_cast<std::int32_t>(j);
    return table;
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
        // check_binary_target works on the copy in fit.target and fills fit.levels; its frequency
        // table is discarded.
        check_binary_target(target, fit.levels, frequencies);
    }
    training_table table = make_training_table(xNames, x, yName, target, weightName, weights);
    const std::size_t p = table.xColumns.size();
    train_tree(table.data, table.names, table.xColumns, static_cast<std::int32_t>(p),
               static_cast<std::int32_t>(p + 1), config.numTerminals, config.minSize, config.minChild, config.maxLevel,
               config.method, fit.importance, fit.nodes);
    // The names are moved out only after train_tree has run, because train_tree reads table.names
    // by reference.
    fit.names = std::move(table.names);
    return fit;
}

}  // namespace velquor
