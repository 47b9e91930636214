// The two boosting trainers. Each iteration only rewrites the target column, so the x columns
// are sorted once per model; rows are routed to their leaves by walking the returned node list,
// O(n * depth) per tree.
#include "models/boosting/boosting_training.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/error.h"
#include "models/trees/tree_grower.h"
#include "models/trees/tree_training.h"
#include "stats/binary_target.h"

namespace velquor {

namespace {

// The position in `nodes` of the leaf each row reaches: <= splitPoint to 2k, else (NaN too) 2k + 1.
void route_rows(const row_matrix& data, const std::vector<treeNode>& nodes, std::vector<std::size_t>& leaf) {
    // Nodes are numbered heap-style: the root is 1, and node k has children 2k and 2k + 1. This
    // map turns a node number into its position in `nodes`.
    std::map<std::int32_t, std::size_t> position;
    for (std::size_t j = 0; j < nodes.size(); ++j) position[nodes[j].nodeIndex] = j;
    // The children's positions, looked up once per tree rather than once per row and level.
    std::vector<std::size_t> left(nodes.size()), right(nodes.size());
    for (std::size_t j = 0; j < nodes.size(); ++j)
        if (!nodes[j].terminal) {
            // Example: the node numbered 3 has its children at positions of nodes 6 and 7.
            // position.at throws std::out_of_range if a non-terminal node's child is not in the
            // list.
            left[j] = position.at(2 * nodes[j].nodeIndex);
            right[j] = position.at(2 * nodes[j].nodeIndex + 1);
        }
    const std::size_t root = position.at(1);
    leaf.resize(data.size());
    for (std::size_t i = 0; i < data.size(); ++i) {
        std::size_t at = root;
        // A NaN comparison with splitPoint is false, so NaN values go to the right child.
        while (!nodes[at].terminal) {
            const treeNode& node = nodes[at];
            // splitVariable is used directly as a column of the row, which matches the training
            // table's layout.
            const double x = data[i][static_cast<std::size_t>(node.splitVariable)];
            at = x <= node.splitPoint ? left[at] : right[at];
        }
        leaf[i] = at;
    }
}

// Adds up the gain of every internal node per split variable, over all trees. std::map keeps the
// totals in ascending column order, and that order settles ties in rank_importance_by_gain.
void rank_importance(const treeList& trees, row_matrix& importance) {
    std::map<std::int32_t, double> totals;  // ascending column order
    for (const auto& nodes : trees)
        for (const treeNode& node : nodes)
            if (!node.terminal) totals[node.splitVariable] += node.gain;
    rank_importance_by_gain(totals, importance);
}

// The common loop: `respond` writes the working responses into the target column, `gamma`
// gives each leaf's numerator and denominator from its rows.
template <typename Respond, typename Sums>
void boost(row_matrix& data, const std::vector<std::int32_t>& xColumns,
           std::int32_t targetColumn, std::int32_t weightColumn, const boosting_schedule& s, std::vector<double>& F,
           Respond respond, Sums sums, treeList& trees, std::vector<double>& learnRates) {
    const std::size_t n = data.size(), w = static_cast<std::size_t>(weightColumn);
    const std::size_t t = static_cast<std::size_t>(targetColumn);
    std::vector<std::size_t> leaf;
    std::vector<double> num, den;
    // Only the target column changes from tree to tree: one sort of the x columns serves all.
    const tree_sorted_columns sorted = sort_tree_columns(data, xColumns);
    for (std::int32_t m = 1; m <= s.numTrees; ++m) {
        // This overwrites the target column, so the trainers save the original targets (sign, y)
        // before calling boost.
        for (std::size_t i = 0; i < n; ++i) data[i][t] = respond(i, F[i]);
        std::vector<treeNode> nodes;
        // Every tree is a least-squares tree fit to the working responses, whatever the model's
        // loss.
        grow_tree_sorted(data, sorted, {targetColumn}, weightColumn, s.numTerminals, s.minSize, s.minChild,
                         s.maxLevel, "LS", nodes);
        // num and den are indexed by node position. Internal nodes keep zero sums because rows
        // only land on leaves.
        route_rows(data, nodes, leaf);
        num.assign(nodes.size(), 0.0);
        den.assign(nodes.size(), 0.0);
        for (std::size_t i = 0; i < n; ++i) sums(i, data[i][w], data[i][t], num[leaf[i]], den[leaf[i]]);
        // A leaf without weight gets no contribution: 0/0 would make its rows' scores, and then
        // their responses in every later growth, not-a-number.
        for (std::size_t j = 0; j < nodes.size(); ++j) {
            // Internal nodes always hit this case too. That is harmless, since only terminal nodes
            // take num/den as their value.
            if (den[j] == 0.0) num[j] = 0.0, den[j] = 1.0;
            if (nodes[j].terminal) nodes[j].value = num[j] / den[j];
        }
        const double rate = boosting_learn_rate(s, m);
        // Uses the same num / den as the stored leaf value. Example: rate 0.1 and a leaf gamma of
        // 0.4 add 0.04 to that leaf's rows.
        for (std::size_t i = 0; i < n; ++i) F[i] += (rate * num[leaf[i]]) / den[leaf[i]];
        trees.push_back(std::move(nodes));
        learnRates.push_back(rate);
    }
}

}  // namespace

// m is 1-based. Example: with a = 0.1, b = 0.5, c = 0.8 and m = 3, e is 2. The first pass squares
// base to 0.64, the second sets power to 0.64, giving 0.1 + 0.32 = 0.42. With m = 1, e is 0 and
// the rate is a + b.
double boosting_learn_rate(const boosting_schedule& schedule, std::int32_t m) {
    double power = 1.0, base = schedule.learnRateRatio;
    for (std::uint32_t e = static_cast<std::uint32_t>(m - 1); e != 0; e >>= 1) {
        if (e & 1u) power *= base;
        base *= base;
    }
    return schedule.learnRate + schedule.learnRateDecay * power;
}

void train_logistic_boosting(row_matrix& data, const std::vector<std::string>& /*names*/,
                             const std::vector<std::int32_t>& xColumns, std::int32_t targetColumn,
                             std::int32_t weightColumn, const boosting_schedule& schedule, row_matrix& importance,
                             treeList& trees, double& initialValue, std::vector<double>& learnRates) {
    const std::size_t n = data.size(), t = static_cast<std::size_t>(targetColumn);
    const std::size_t w = static_cast<std::size_t>(weightColumn);
    std::vector<double> sign(n);
    double Sw = 0.0, Sy = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        // Values of 0.5 or more, and NaN, count as the +1 class. Everything else counts as -1.
        sign[i] = data[i][t] >= 0.5 || std::isnan(data[i][t]) ? 1.0 : -1.0;
        Sw += data[i][w];
        Sy += data[i][w] * sign[i];
    }
    // ybar is the weighted mean of the ±1 codes, in [-1, 1], and initialValue is half the
    // log-odds. Example: equal weights with 75% ones give ybar = 0.5 and an initialValue of 0.5 ln
    // 3, about 0.549.
    const double ybar = Sy / Sw;
    initialValue = 0.5 * std::log((1.0 + ybar) / (1.0 - ybar));
    // If one class has zero total weight, ybar is ±1 and the log is infinite. If the weights sum
    // to 0, ybar is NaN. Both cases fail here.
    if (!std::isfinite(initialValue))
        throw velquor::error("Error: the weights of one of the two target values sum to 0");
    std::vector<double> F(n, initialValue);
    trees.clear();
    learnRates.clear();
    boost(
        data, xColumns, targetColumn, weightColumn, schedule, F,
        [&](std::size_t i, double f) { return 2.0 * sign[i] / (1.0 + std::exp(2.0 * sign[i] * f)); },
        [&](std::size_t i, double weight, double r, double& num, double& den) {
            num += weight * r;
            // Because r has the sign of y, this equals weight * |r| * (2 - |r|), which makes each
            // leaf's gamma a Newton step.
            den += weight * (2.0 * sign[i] - r) * r;
        },
        trees, learnRates);
    rank_importance(trees, importance);
}

void train_ls_boosting(row_matrix& data, const std::vector<std::string>& /*names*/,
                       const std::vector<std::int32_t>& xColumns, std::int32_t targetColumn, std::int32_t weightColumn,
                       const boosting_schedule& schedule, row_matrix& importance, treeList& trees,
                       double& initialValue, std::vector<double>& learnRates) {
    const std::size_t n = data.size(), t = static_cast<std::size_t>(targetColumn);
    const std::size_t w = static_cast<std::size_t>(weightColumn);
    // The original targets are kept here because boost overwrites the target column with
    // residuals.
    std::vector<double> y(n);
    double Sw = 0.0, Sy = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        y[i] = data[i][t];
        Sw += data[i][w];
        Sy += data[i][w] * y[i];
    }
    // Written as !(Sw > 0) so that a negative or NaN sum also fails.
    if (!(Sw > 0.0)) throw velquor::error("Error: the weights sum to 0");
    initialValue = Sy / Sw;
    std::vector<double> F(n, initialValue);
    trees.clear();
    learnRates.clear();
    boost(
        data, xColumns, targetColumn, weightColumn, schedule, F,
        [&](std::size_t i, double f) { return y[i] - f; },
        [](std::size_t, double weight, double r, double& num, double& den) {
            num += weight * r;
            den += weight;
        },
        trees, learnRates);
    rank_importance(trees, importance);
}

logistic_boosting_fit fit_logistic_boosting(const std::vector<std::string>& xNames, const row_matrix& x,
                                            const std::string& yName, const std::vector<double>& y,
                                            const std::string& weightName, const std::vector<double>& weights,
                                            const boosting_schedule& schedule) {
    logistic_boosting_fit fit;
    std::vector<double>& target = fit.target;
    // check_binary_target works on this copy, so the caller's y is not changed, and the coded
    // column is what gets trained.
    target = y;
    std::vector<double> levels;
    row_matrix frequencies;
    check_binary_target(target, levels, frequencies);
    training_table table = make_training_table(xNames, x, yName, target, weightName, weights);
    const std::size_t p = table.xColumns.size();

    logisticRegBoostingTreeResult& result = fit.result;
    // The target is passed as column p and the weight as column p + 1, directly after the table's
    // p x columns.
    train_logistic_boosting(table.data, table.names, table.xColumns, static_cast<std::int32_t>(p),
                            static_cast<std::int32_t>(p + 1), schedule, fit.importance, result.trees,
                            result.initialValue, result.learnRates);
    // The table's names include x, target and weight, so splitVariable indexes them at scoring
    // time as well.
    result.names = table.names;
    result.targetLevels = levels;
    return fit;
}

ls_boosting_fit fit_ls_boosting(const std::vector<std::string>& xNames, const row_matrix& x, const std::string& yName,
                                const std::vector<double>& y, const std::string& weightName,
                                const std::vector<double>& weights, const boosting_schedule& schedule) {
    ls_boosting_fit fit;
    // No binary check here: y goes into the table as given.
    training_table table = make_training_table(xNames, x, yName, y, weightName, weights);
    const std::size_t p = table.xColumns.size();

    lsRegBoostingTreeResult& result = fit.result;
    train_ls_boosting(table.data, table.names, table.xColumns, static_cast<std::int32_t>(p),
                      static_cast<std::int32_t>(p + 1), schedule, fit.importance, result.trees, result.initialValue,
                      result.learnRates);
    result.names = table.names;
    return fit;
}

}  // namespace velquor
