/*
 * Computes a trained tree's fit statistics on its training data. Both public functions build one
 * scored matrix through scored_rows, with a row of actual value, prediction and weight per record,
 * and pass it to the continuous or the binary performance kernel. The classification path first
 * recodes y to 0 or 1 against the midpoint of the tree's first two target levels.
 */
#include "models/trees/tree_fit_statistics.h"

#include "models/trees/tree_scoring.h"

namespace {

row_matrix scored_rows(const std::vector<std::string>& names, const std::vector<treeNode>& nodes,
                       const std::vector<std::string>& xNames, const row_matrix& x, const std::vector<double>& actual,
                       const std::vector<double>& weights) {
    // tree_predict_rows fills predictions for the rows of x, using xNames to match the tree's
    // names to the columns of x.
    std::vector<double> predictions;
    tree_predict_rows(names, nodes, x, xNames, predictions);
    row_matrix rows(x.size(), std::vector<double>(3));
    // Row i reads actual, predictions and weights at the same index, so all three must hold at
    // least x.size() entries.
    for (std::size_t i = 0; i < x.size(); ++i) rows[i] = {actual[i], predictions[i], weights[i]};
    return rows;
}

}  // namespace

contPerformanceStats regression_tree_fit_statistics(const regressionTreeResult& tree,
                                                    const std::vector<std::string>& xNames, const row_matrix& x,
                                                    const std::vector<double>& y, const std::vector<double>& weights) {
    // The parameter count is one more than the number of entries tree_split_variables returns. A
    // list of two split variables gives 3.
    const int params = static_cast<int>(tree_split_variables(tree.nodes).size()) + 1;
    contPerformanceStats stats;
    compute_cont_performance(scored_rows(tree.names, tree.nodes, xNames, x, y, weights), params, 0, stats);
    return stats;
}

binPerformanceStats classification_tree_fit_statistics(const classificationTreeResult& tree,
                                                       const std::vector<std::string>& xNames, const row_matrix& x,
                                                       const std::vector<double>& y,
                                                       const std::vector<double>& weights) {
    // targetLevels must hold at least two values. With levels 1 and 2 the midpoint is 1.5, so y =
    // 1 becomes 0 and y = 2 becomes 1. A y exactly at the midpoint counts as 1.
    const double midpoint = (tree.targetLevels[0] + tree.targetLevels[1]) / 2.0;
    std::vector<double> actual(y.size());
    for (std::size_t i = 0; i < y.size(); ++i) actual[i] = y[i] < midpoint ? 0.0 : 1.0;
    binPerformanceStats stats;
    compute_bin_performance(scored_rows(tree.names, tree.nodes, xNames, x, actual, weights), 0, stats);
    return stats;
}
