// boosting_tree and ls_boosting_tree: training, caching and the reports.
#include "models/boosting/boosting_builders.h"

#include <cmath>

#include "core/matrix_utils.h"
#include "addin/report_table.h"
#include "core/error.h"
#include "models/boosting/boosting_models.h"
#include "models/boosting/boosting_scoring.h"
#include "models/boosting/boosting_training.h"
#include "models/eval/bin_performance.h"
#include "models/eval/cont_performance.h"
#include "models/eval/binary_fit_rows.h"
#include "models/trees/tree_scoring.h"
#include "stats/binary_target.h"

namespace velquor {

namespace {

// Twelve columns, one for each heading of the tree-details table (Tree through Terminal); the
// option and importance rows use only the leftmost of them.
constexpr std::size_t report_columns = 12;

// Copies the six user settings into the training schedule; learnRateDecay is fixed at 0 and
// learnRateRatio at 0.8, since the option table has no row for either.
boosting_schedule schedule_of(const boosting_config& config) {
    boosting_schedule s;
    s.learnRate = config.learnRate;
    s.learnRateDecay = 0.0;
    s.learnRateRatio = 0.8;
    s.numTrees = config.numTrees;
    s.numTerminals = config.numTerminals;
    s.minSize = config.minSize;
    s.minChild = config.minChild;
    s.maxLevel = config.maxLevel;
    return s;
}

// Total nodes over all trees; the report gets one row for each, so this sizes the table.
std::size_t node_count(const treeList& trees) {
    std::size_t count = 0;
    for (const auto& nodes : trees) count += nodes.size();
    return count;
}

// One row per observation as (actual, score, weight), the three-column layout both performance
// routines receive; scores and weights must be at least as long as actual.
row_matrix scored_rows(const std::vector<double>& actual, const std::vector<double>& scores,
                       const std::vector<double>& weights) {
    row_matrix rows(actual.size(), std::vector<double>(3));
    for (std::size_t i = 0; i < actual.size(); ++i) rows[i] = {actual[i], scores[i], weights[i]};
    return rows;
}

// The options, the importance table and the tree details from row R on (R = 22 or 19).
void write_tail(CellMatrix& report, std::size_t R, const boosting_config& config, const row_matrix& importance,
                const std::vector<std::string>& names, const treeList& trees) {
    // k shifts everything below the importance table. With R = 22 and k = 3: importance rows 32 to
    // 34, "Details of Trees" at 36, its header at 38, the first node at 39.
    const std::size_t k = importance.size();
    put_cells(report, R, 0, {"learnRate", config.learnRate});
    put_cells(report, R + 1, 0, {"numTrees", config.numTrees});
    put_cells(report, R + 2, 0, {"numTerminals", config.numTerminals});
    put_cells(report, R + 3, 0, {"minSize", config.minSize});
    put_cells(report, R + 4, 0, {"minChild", config.minChild});
    put_cells(report, R + 5, 0, {"maxLevel", config.maxLevel});
    put_cells(report, R + 7, 0, {"Number of variables selected in model", static_cast<std::int32_t>(k)});
    put_cells(report, R + 9, 0, {"#", "Variable", "Relative Importance"});
    for (std::size_t j = 0; j < k; ++j)
        put_cells(report, R + 10 + j, 0,
                  {static_cast<std::int32_t>(j + 1), names[static_cast<std::size_t>(importance[j][0] + 0.01)],
                   importance[j][1]});
    put_cells(report, R + k + 11, 0, {"Details of Trees"});
    put_cells(report, R + k + 13, 0,
              {"Tree", "NodeIndex", "Level", "NodeStr", "NumRecords", "Y Mean", "Step", "SplitVariable",
               "SplitPoint", "Gain", "Gamma", "Terminal"});
    std::size_t row = R + k + 14;
    for (std::size_t t = 0; t < trees.size(); ++t)
        for (const treeNode& node : trees[t]) {
            put_cells(report, row, 0,
                      {static_cast<std::int32_t>(t + 1), node.nodeIndex, node.level, node.nodeStr, node.numRecords,
                       node.yMeans[0]});
            // A terminal node fills only Gamma and Terminal (columns 10 and 11); an inner node
            // fills Step through Terminal and leaves Gamma empty.
            if (node.terminal)
                put_cells(report, row, 10, {node.value, "YES"});
            else
                put_cells(report, row, 6,
                          {node.step, names[static_cast<std::size_t>(node.splitVariable)], node.splitPoint,
                           node.gain, CellValue(), "NO"});
            ++row;
        }
}

// head_rows is the row of the first tree node (R + k + 14, so k + 36 for R = 22 and k + 33 for R =
// 19); then one row per node, a blank row and the end marker. Example: k = 3 and 10 nodes give 51
// rows, nodes on rows 39 to 48, the marker on row 50.
CellMatrix sized_report(std::size_t head_rows, const treeList& trees, const std::string& builder) {
    const std::size_t rows = head_rows + node_count(trees) + 2;
    // The count is checked before it is narrowed to 32 bits for reset_output_table.
    if (rows > UINT32_MAX) throw velquor::error("The boosting report is too large");
    CellMatrix report;
    reset_output_table(report, static_cast<std::uint32_t>(rows), report_columns);
    report(rows - 1, 0) = end_of_output_marker + builder;
    return report;
}

}  // namespace

CellMatrix boosting_tree(const std::vector<std::string>& xNames, const row_matrix& x, const std::string& yName,
                         const std::vector<double>& y, const std::string& weightName,
                         const std::vector<double>& weights, const CellMatrix& boostingTreeConfig) {
    const boosting_config config = read_boosting_config(boostingTreeConfig);
    logistic_boosting_fit fit = fit_logistic_boosting(xNames, x, yName, y, weightName, weights, schedule_of(config));
    const std::vector<double>& target = fit.target;
    const std::vector<double>& levels = fit.result.targetLevels;
    const logisticRegBoostingTreeResult& result = fit.result;
    const row_matrix& importance = fit.importance;
    // p is the column count of the first row, so x must have at least one row.
    const std::size_t p = x[0].size();
    const std::size_t k = importance.size();
    CellMatrix report = sized_report(k + 36, result.trees, "boosting_tree");
    // The handle of the cached model goes into cell (0, 0), ahead of the fit rows written below.
    report(0, 0) = cache_new_model<logisticRegBoostingTreeModel>(result);

    std::vector<double> scores;
    // The training rows are scored again with the cached trees, and those scores give the fit
    // statistics.
    logistic_boosting_predict_rows(result.names, result.trees, x, xNames, result.initialValue, result.learnRates,
                                   scores);
    binPerformanceStats s;
    compute_bin_performance(scored_rows(target, scores, weights), 0, s);

    const binary_target_totals t = count_binary_target(target, weights);
    // ll0 comes from the weighted event share alone. For example, We = 30 and W = 100 give 100 *
    // binary_entropy(0.3). llf is the log likelihood of the boosted scores.
    const double ll0 = t.W * binary_entropy(t.We / t.W), llf = s.logLikelihood;
    write_binary_fit_rows(report, yName, levels[1], levels[0], t.n, t.ne, t.W, t.We, static_cast<double>(p),
                          static_cast<double>(k), ll0, llf, s);
    // The binary fit rows end above row 22, where the options begin.
    write_tail(report, 22, config, importance, result.names, result.trees);
    return report;
}

CellMatrix ls_boosting_tree(const std::vector<std::string>& xNames, const row_matrix& x, const std::string& yName,
                            const std::vector<double>& y, const std::string& weightName,
                            const std::vector<double>& weights, const CellMatrix& boostingTreeConfig) {
    const boosting_config config = read_boosting_config(boostingTreeConfig);
    const ls_boosting_fit fit = fit_ls_boosting(xNames, x, yName, y, weightName, weights, schedule_of(config));
    const lsRegBoostingTreeResult& result = fit.result;
    const row_matrix& importance = fit.importance;
    const std::size_t k = importance.size();
    CellMatrix report = sized_report(k + 33, result.trees, "ls_boosting_tree");
    report(0, 0) = cache_new_model<lsRegBoostingTreeModel>(result);

    std::vector<double> scores;
    ls_boosting_predict_rows(result.names, result.trees, x, xNames, result.initialValue, result.learnRates, scores);
    contPerformanceStats s;
    // The parameter count for the continuous statistics is the size of the set returned by
    // trees_split_variables, plus one.
    const int params = static_cast<int>(trees_split_variables(result.trees).size()) + 1;
    compute_cont_performance(scored_rows(y, scores, weights), params, 0, s);
    write_regression_fit_rows(report, static_cast<double>(k), s);
    // The regression fit block is shorter, so the tail starts at row 19 instead of 22.
    write_tail(report, 19, config, importance, result.names, result.trees);
    return report;
}

}  // namespace velquor
