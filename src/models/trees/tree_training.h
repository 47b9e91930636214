// Training of one decision tree and its options.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "models/trees/tree_records.h"

namespace velquor {

struct tree_config {
    std::string method = "LS";
    std::int32_t numTerminals = 4;
    std::int32_t minSize = 50;
    std::int32_t minChild = 30;
    std::int32_t maxLevel = 3;
};

// Ranks split variables by their total gain: one row per variable, (column index, 100 *
// sqrt(G_v) / sqrt(G_max)), by descending G_v, equal totals in ascending column order; empty
// when nothing was split. Shared by the tree and the boosting trainers.
void rank_importance_by_gain(const std::map<std::int32_t, double>& totals, row_matrix& importance);

// Grows the tree (grow_tree), sets each node's value to its yMeans[0] and ranks the split
// variables: importance has one row per distinct split variable, (column index, 100 *
// sqrt(G_v) / sqrt(G_max)) by descending total gain G_v, equal totals in ascending column order.
void train_tree(const row_matrix& data, const std::vector<std::string>& names, const std::vector<std::int32_t>& xColumns,
                std::int32_t yColumn, std::int32_t weightColumn, std::int32_t numTerminals, std::int32_t minSize,
                std::int32_t minChild, std::int32_t maxLevel, const std::string& method, row_matrix& importance,
                std::vector<treeNode>& nodes);

// The data of a tree or boosting builder as its trainers take it: the x columns, the target and
// the weight side by side, with their names. Throws "No input data for X" when x has no row.
struct training_table {
    row_matrix data;
    std::vector<std::string> names;
    std::vector<std::int32_t> xColumns;
};
training_table make_training_table(const std::vector<std::string>& xNames, const row_matrix& x,
                                   const std::string& yName, const std::vector<double>& target,
                                   const std::string& weightName, const std::vector<double>& weights);

// A tree trained on the worksheet's data: the names and the nodes of the model, the target as
// trained on and the importance rows.
struct decision_tree_fit {
    std::vector<std::string> names;  // x names, yName, weightName
    std::vector<double> target;      // y; coded 0/1 for GINI and ENTROPY
    std::vector<double> levels;      // GINI and ENTROPY: the two target values, ascending
    row_matrix importance;
    std::vector<treeNode> nodes;
};

// The data of decision_tree laid out as x columns, target, weight and trained with the config
// (method LS: regression; otherwise the target must be binary, checked first). Throws "No
// input data for X" when x has no row.
decision_tree_fit fit_decision_tree(const std::vector<std::string>& xNames, const row_matrix& x,
                                    const std::string& yName, const std::vector<double>& y,
                                    const std::string& weightName, const std::vector<double>& weights,
                                    const tree_config& config);

}  // namespace velquor
