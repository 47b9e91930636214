// decision_tree: the tree options, the builder behind tree and tree_from_file, and its report.
#include "models/trees/decision_tree.h"

#include <algorithm>
#include <cmath>

#include "core/matrix_utils.h"
#include "addin/arg_converters.h"
#include "addin/cell_values.h"
#include "addin/report_table.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "models/scoring/model_scoring.h"
#include "models/eval/binary_fit_rows.h"
#include "models/trees/tree_models.h"
#include "stats/binary_target.h"

namespace velquor {

namespace {

// A cell that is not a number throws without naming the setting; a numeric cell goes through
// checked_int, whose message does name it.
std::int32_t setting_value(const CellValue& cell, const std::string& setting) {
    if (!cell.IsANumber()) throw velquor::error("non number cell asked to be a number");
    return checked_int(cell.NumericValue(), "Error: the treeConfig value of " + setting +
                                                " must be a finite number within the 32-bit integer range");
}

}  // namespace

tree_config read_tree_config(const CellMatrix& treeConfig) {
    // Exactly two columns: names in column 0, values in column 1, read row by row at the names'
    // indexes.
    if (treeConfig.ColumnsInStructure() != 2)
        throw velquor::error("Input treeConfig must have two columns, one for names and the other for values");
    std::vector<std::string> names;
    column_to_string_vector(treeConfig, 0, names);
    tree_config config;
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string name = names[i];
        // The name is upper-cased but not trimmed, so "minsize" matches while " minSize" throws as
        // an unknown name.
        std::transform(name.begin(), name.end(), name.begin(), ascii_toupper);
        const CellValue& value = treeConfig(i, 1);
        // Each row overwrites its field, so of two METHOD rows the later one wins; the method is
        // checked only after every row is read.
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

namespace {

// Ten columns, one for each tree-structure header written in write_tail.
constexpr std::size_t report_columns = 10;

// y01: the target coded 0/1.
void write_classification_block(CellMatrix& report, const std::string& yName, const classificationTreeResult& tree,
                                const std::vector<double>& y01, const std::vector<double>& weights, double p,
                                double k, const binPerformanceStats& s) {
    // ll0 is the total weight times binary_entropy of the weighted event rate; ll1 sums, over
    // terminal nodes only, each node's weight times binary_entropy of its mean.
    const binary_target_totals t = count_binary_target(y01, weights);
    const double ll0 = t.W * binary_entropy(t.We / t.W);
    double ll1 = 0.0;
    for (const treeNode& node : tree.nodes)
        if (node.terminal) ll1 += node.weightSum * binary_entropy(node.yMeans[0]);
    // targetLevels[1] is reported as the event level and targetLevels[0] as the other one.
    write_binary_fit_rows(report, yName, tree.targetLevels[1], tree.targetLevels[0], t.n, t.ne, t.W, t.We, p, k, ll0, ll1,
                          s);
}

// Lays out everything below row R: the configuration at R + 2 to R + 8, the variable count at R +
// 10, k importance rows from R + 13, then the tree-structure header at R + k + 16 and one row per
// node from R + k + 17; with R = 17 and k = 3 the nodes start at row 37.
void write_tail(CellMatrix& report, std::size_t R, const tree_config& config, const row_matrix& importance,
                const std::vector<std::string>& names, const std::vector<treeNode>& nodes) {
    const std::size_t k = importance.size();
    put_cells(report, R + 2, 0, {"Tree Configuration"});
    put_cells(report, R + 4, 0, {"method", config.method});
    put_cells(report, R + 5, 0, {"numTerminals", config.numTerminals});
    put_cells(report, R + 6, 0, {"minSize", config.minSize});
    put_cells(report, R + 7, 0, {"minChild", config.minChild});
    put_cells(report, R + 8, 0, {"maxLevel", config.maxLevel});
    put_cells(report, R + 10, 0, {"Number of variables selected in model", static_cast<double>(k)});
    put_cells(report, R + 12, 0, {"#", "Variable", "Relative Importance"});
    for (std::size_t j = 0; j < k; ++j)
        put_cells(report, R + 13 + j, 0,
                  {static_cast<double>(j + 1), names[static_cast<std::size_t>(importance[j][0] + 0.01)],
                   importance[j][1]});
    put_cells(report, R + k + 14, 0, {"Tree structure"});
    put_cells(report, R + k + 16, 0,
              {"NodeIndex", "Level", "NodeStr", "NumRecords", "Y Mean", "Step", "SplitVariable", "SplitPoint", "Gain",
               "Terminal"});
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const treeNode& node = nodes[i];
        const std::size_t row = R + k + 17 + i;
        // Columns 0 to 4 are written for every node; a terminal node adds "YES" in column 9, a
        // split node fills columns 5 to 9 with its step, variable name, split point, gain and
        // "NO".
        put_cells(report, row, 0, {node.nodeIndex, node.level, node.nodeStr, node.numRecords, node.yMeans[0]});
        if (node.terminal)
            put_cells(report, row, 9, {"YES"});
        else
            put_cells(report, row, 5,
                      {node.step, names[static_cast<std::size_t>(node.splitVariable)], node.splitPoint, node.gain,
                       "NO"});
    }
}

}  // namespace

// Reads the options, fits the tree, caches the model, scores it back on its own data through the
// scoring road, writes the fit rows for the method's kind, then the configuration, importance and
// tree tail.
CellMatrix decision_tree(const std::vector<std::string>& xNames, const row_matrix& x, const std::string& yName,
                         const std::vector<double>& y, const std::string& weightName,
                         const std::vector<double>& weights, const CellMatrix& treeConfig) {
    const tree_config config = read_tree_config(treeConfig);
    const bool regression = config.method == "LS";
    const decision_tree_fit fit = fit_decision_tree(xNames, x, yName, y, weightName, weights, config);
    const std::vector<std::string>& names = fit.names;
    const std::vector<double>& target = fit.target;
    const row_matrix& importance = fit.importance;
    const std::vector<treeNode>& nodes = fit.nodes;
    // Reads x[0], so x must hold at least one row.
    const std::size_t p = x[0].size();
    const double k = static_cast<double>(importance.size());
    // R is the last row of the fit block: the regression rows end at 17, the binary rows at 20.
    const std::size_t R = regression ? 17 : 20;
    // The last node row is R + k + nodes + 16 and the marker falls two rows below it: R = 20, k =
    // 3 and 7 nodes give 49 rows, nodes at 40 to 46, marker at 48.
    const std::size_t rows = nodes.size() + importance.size() + R + 19;
    CellMatrix report;
    reset_output_table(report, static_cast<std::uint32_t>(rows), report_columns);
    report(rows - 1, 0) = end_of_output_marker + "decision tree";

    if (regression) {
        regressionTreeResult result{names, nodes};
        // The handle text returned by the cache is both cell (0, 0) and the model scored back
        // below.
        const std::string model = cache_new_model<regressionTreeModel>(result);
        report(0, 0) = model;
        contPerformanceStats stats;
        // Scoring uses the caller's xNames and rows; stats stays default if the model's target
        // kind is not "CONT".
        score_and_eval_cont(model, xNames, x, y, weights, stats);
        write_regression_fit_rows(report, k, stats);
    } else {
        classificationTreeResult result{names, nodes, fit.levels};
        const std::string model = cache_new_model<classificationTreeModel>(result);
        report(0, 0) = model;
        // The road recodes y as read at the midpoint of the model's targetLevels.
        binPerformanceStats stats;
        score_and_eval_bin(model, xNames, x, y, weights, stats);
        // The raw y went to scoring, while the fit block counts fit.target; p is the number of
        // input columns and k the number of variables with importance.
        write_classification_block(report, yName, result, target, weights, static_cast<double>(p), k, stats);
    }
    write_tail(report, R, config, importance, names, nodes);
    return report;
}

}  // namespace velquor
