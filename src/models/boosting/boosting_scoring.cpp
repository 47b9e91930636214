/*
 * Scores rows with a boosting model's trees. The least-squares sum starts each row at initialValue
 * and adds learnRates[t] times tree t's prediction. The logistic scorer reuses that sum, then maps
 * each value through 1 / (1 + exp(-2F)). The terminal-node function ignores the initial value and
 * learn rates and collects each tree's leaf texts, in tree order.
 */
#include "models/boosting/boosting_scoring.h"

#include <cmath>

#include "models/trees/tree_scoring.h"

namespace velquor {

void ls_boosting_predict_rows(const std::vector<std::string>& names, const treeList& trees, const row_matrix& data,
                              const std::vector<std::string>& dataNames, double initialValue,
                              const std::vector<double>& learnRates, std::vector<double>& out) {
    // With no trees, every row scores initialValue. `values` is refilled by each tree and must
    // hold one value per row. learnRates needs at least as many entries as there are trees.
    out.assign(data.size(), initialValue);
    std::vector<double> values;
    for (std::size_t t = 0; t < trees.size(); ++t) {
        tree_predict_rows(names, trees[t], data, dataNames, values);
        for (std::size_t i = 0; i < out.size(); ++i) out[i] += values[i] * learnRates[t];
    }
}

void logistic_boosting_predict_rows(const std::vector<std::string>& names, const treeList& trees,
                                    const row_matrix& data, const std::vector<std::string>& dataNames,
                                    double initialValue, const std::vector<double>& learnRates,
                                    std::vector<double>& out) {
    ls_boosting_predict_rows(names, trees, data, dataNames, initialValue, learnRates, out);
    // Example: F = 0 gives 0.5, and F = 1 gives 1 / (1 + e^-2), about 0.881.
    for (double& f : out) f = 1.0 / (1.0 + std::exp(-2.0 * f));
}

void boosting_terminal_nodes_rows(const std::vector<std::string>& names, const treeList& trees,
                                  const row_matrix& data, const std::vector<std::string>& dataNames, double,
                                  const std::vector<double>&, std::vector<std::vector<std::string>>& out) {
    out.clear();
    out.reserve(trees.size());
    for (const auto& nodes : trees) {
        // Each tree's list is added first and then filled in place through out.back(), so out[t]
        // holds tree t's nodes.
        out.emplace_back();
        tree_terminal_node_rows(names, nodes, data, dataNames, out.back());
    }
}

}  // namespace velquor
