// The boosting trainers as they were before the grower took presorted columns: one full
// growth with the reference grower per iteration. Kept only as the reference of the tests and
// the benchmarks.
#include "tests/models/boosting/reference_boosting.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "tests/models/trees/reference_grower.h"
#include "models/trees/tree_training.h"

using namespace velquor;

namespace {

// The position in `nodes` of the leaf each row reaches: <= splitPoint to 2k, else (NaN too) 2k + 1.
void route_rows(const row_matrix& data, const std::vector<treeNode>& nodes, std::vector<std::size_t>& leaf) {
    // Positions are keyed by nodeIndex so that children can be found by index 2k and 2k + 1
    // whatever order `nodes` is stored in; position.at throws if a child index is absent.
    std::map<std::int32_t, std::size_t> position;
    for (std::size_t j = 0; j < nodes.size(); ++j) position[nodes[j].nodeIndex] = j;
    // The walk starts from the node with index 1, so the tree must contain one.
    const std::size_t root = position.at(1);
    leaf.resize(data.size());
    for (std::size_t i = 0; i < data.size(); ++i) {
        std::size_t at = root;
        while (!nodes[at].terminal) {
            const treeNode& node = nodes[at];
            const double x = data[i][static_cast<std::size_t>(node.splitVariable)];
            at = position.at(x <= node.splitPoint ? 2 * node.nodeIndex : 2 * node.nodeIndex + 1);
        }
        leaf[i] = at;
    }
}

// Only internal nodes carry a split and a gain; a column never split gets no entry, and with no
// trees the totals stay empty.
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
void boost(row_matrix& data, const std::vector<std::string>& names, const std::vector<std::int32_t>& xColumns,
           std::int32_t targetColumn, std::int32_t weightColumn, const boosting_schedule& s, std::vector<double>& F,
           Respond respond, Sums sums, treeList& trees, std::vector<double>& learnRates) {
    // `w` and `t` index the weight and target columns of every row.
    const std::size_t n = data.size(), w = static_cast<std::size_t>(weightColumn);
    const std::size_t t = static_cast<std::size_t>(targetColumn);
    std::vector<std::size_t> leaf;
    std::vector<double> num, den;
    // m counts from 1, so boosting_learn_rate sees 1 for the first tree.
    for (std::int32_t m = 1; m <= s.numTrees; ++m) {
        // The responses overwrite the target column because the grower reads its target from
        // there; the callers keep the original targets in `y` or `sign`, and the last iteration's
        // responses stay in the column.
        for (std::size_t i = 0; i < n; ++i) data[i][t] = respond(i, F[i]);
        std::vector<treeNode> nodes;
        // The growth always uses the "LS" criterion on the responses, for both losses; only the
        // leaf values depend on the loss.
        reference_grow_tree(data, names, xColumns, {targetColumn}, weightColumn, s.numTerminals, s.minSize, s.minChild,
                  s.maxLevel, "LS", nodes);
        // After this, leaf[i] is a position in `nodes` that is always terminal, since route_rows
        // stops at the first terminal node.
        route_rows(data, nodes, leaf);
        num.assign(nodes.size(), 0.0);
        den.assign(nodes.size(), 0.0);
        // Rows add only into terminal positions, so internal positions keep den 0 and take the 0/1
        // guard below without getting a value.
        for (std::size_t i = 0; i < n; ++i) sums(i, data[i][w], data[i][t], num[leaf[i]], den[leaf[i]]);
        // A leaf without weight gets no contribution: 0/0 would make its rows' scores, and then
        // their responses in every later growth, not-a-number.
        for (std::size_t j = 0; j < nodes.size(); ++j) {
            if (den[j] == 0.0) num[j] = 0.0, den[j] = 1.0;
            if (nodes[j].terminal) nodes[j].value = num[j] / den[j];
        }
        const double rate = boosting_learn_rate(s, m);
        // The product is formed before the division; grouping it as rate * (num / den) can change
        // the last bit of F.
        for (std::size_t i = 0; i < n; ++i) F[i] += (rate * num[leaf[i]]) / den[leaf[i]];
        trees.push_back(std::move(nodes));
        learnRates.push_back(rate);
    }
}

}  // namespace

void reference_train_logistic_boosting(row_matrix& data, const std::vector<std::string>& names,
                             const std::vector<std::int32_t>& xColumns, std::int32_t targetColumn,
                             std::int32_t weightColumn, const boosting_schedule& schedule, row_matrix& importance,
                             treeList& trees, double& initialValue, std::vector<double>& learnRates) {
    const std::size_t n = data.size(), t = static_cast<std::size_t>(targetColumn);
    const std::size_t w = static_cast<std::size_t>(weightColumn);
    std::vector<double> sign(n);
    double Sw = 0.0, Sy = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        // Targets of 0.5 and above, and NaN, count as +1; all others count as -1, e.g. 0.3 gives
        // -1.
        sign[i] = data[i][t] >= 0.5 || std::isnan(data[i][t]) ? 1.0 : -1.0;
        Sw += data[i][w];
        Sy += data[i][w] * sign[i];
    }
    const double ybar = Sy / Sw;
    // ybar is the weighted mean of the signs, in [-1, 1]; for 30 events in 100 rows of weight 1,
    // ybar = (30 - 70) / 100 = -0.4 and the start value is 0.5 * log(0.6 / 1.4).
    initialValue = 0.5 * std::log((1.0 + ybar) / (1.0 - ybar));
    // If one sign has zero total weight, ybar is +1 or -1 and the log is infinite; a zero total
    // weight gives NaN; both fail here.
    if (!std::isfinite(initialValue)) throw "Error: the weights of one of the two target values sum to 0";
    std::vector<double> F(n, initialValue);
    trees.clear();
    learnRates.clear();
    boost(
        data, names, xColumns, targetColumn, weightColumn, schedule, F,
        [&](std::size_t i, double f) { return 2.0 * sign[i] / (1.0 + std::exp(2.0 * sign[i] * f)); },
        [&](std::size_t i, double weight, double r, double& num, double& den) {
            num += weight * r;
            // The response r has the sign of sign[i] and |r| < 2, so each term equals weight * |r|
            // * (2 - |r|) and is never negative.
            den += weight * (2.0 * sign[i] - r) * r;
        },
        trees, learnRates);
    // Importance is ranked from the summed split gains once all trees are grown.
    rank_importance(trees, importance);
}

void reference_train_ls_boosting(row_matrix& data, const std::vector<std::string>& names,
                       const std::vector<std::int32_t>& xColumns, std::int32_t targetColumn, std::int32_t weightColumn,
                       const boosting_schedule& schedule, row_matrix& importance, treeList& trees,
                       double& initialValue, std::vector<double>& learnRates) {
    const std::size_t n = data.size(), t = static_cast<std::size_t>(targetColumn);
    const std::size_t w = static_cast<std::size_t>(weightColumn);
    std::vector<double> y(n);
    double Sw = 0.0, Sy = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        // The original targets are copied, since boost replaces the column with residuals.
        y[i] = data[i][t];
        Sw += data[i][w];
        Sy += data[i][w] * y[i];
    }
    // The negated test also rejects a NaN or negative total weight.
    if (!(Sw > 0.0)) throw "Error: the weights sum to 0";
    // The start value is the weighted mean of the targets.
    initialValue = Sy / Sw;
    std::vector<double> F(n, initialValue);
    trees.clear();
    learnRates.clear();
    boost(
        data, names, xColumns, targetColumn, weightColumn, schedule, F,
        [&](std::size_t i, double f) { return y[i] - f; },
        [](std::size_t, double weight, double r, double& num, double& den) {
            num += weight * r;
            // A leaf's gamma is the weighted mean of the residuals of its rows.
            den += weight;
        },
        trees, learnRates);
    // Importance is ranked from the summed split gains once all trees are grown.
    rank_importance(trees, importance);
}
