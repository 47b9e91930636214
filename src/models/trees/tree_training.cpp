// The tree options and the training step shared by tree and tree_from_file.
#include "models/trees/tree_training.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "addin/arg_converters.h"
#include "addin/cell_values.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "models/trees/tree_grower.h"

namespace velquor {

namespace {

std::int32_t setting_value(const CellValue& cell, const std::string& setting) {
    if (!cell.IsANumber()) throw velquor::error("non number cell asked to be a number");
    return checked_int(cell.NumericValue(), "Error: the treeConfig value of " + setting +
                                                " must be a finite number within the 32-bit integer range");
}

}  // namespace

tree_config read_tree_config(const CellMatrix& treeConfig) {
    if (treeConfig.ColumnsInStructure() != 2)
        throw velquor::error("Input treeConfig must have two columns, one for names and the other for values");
    std::vector<std::string> names;
    column_to_string_vector(treeConfig, 0, names);
    tree_config config;
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string name = names[i];
        std::transform(name.begin(), name.end(), name.begin(), ascii_toupper);
        const CellValue& value = treeConfig(i, 1);
        if (name == "METHOD") config.method = cell_to_upper_string(value);
        else if (name == "NUMTERMINALS") config.numTerminals = setting_value(value, "numTerminals");
        else if (name == "MINSIZE") config.minSize = setting_value(value, "minSize");
        else if (name == "MINCHILD") config.minChild = setting_value(value, "minChild");
        else if (name == "MAXLEVEL") config.maxLevel = setting_value(value, "maxLevel");
        else
            throw velquor::error(name + " is not a valid treeConfig name. The valid names are method, numTerminals, "
                                        "minSize, minChild, and maxLevel.");
    }
    if (config.method != "LS" && config.method != "GINI" && config.method != "ENTROPY")
        throw velquor::error("Error: wrong method of tree: only LS, GINI, or ENTROPY is valid.");
    return config;
}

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
