// model_score_node: the terminal node of every row in every tree of a boosting model.
#include "addin/frame.h"
#include "addin/table_converters.h"
#include "core/error.h"
#include "models/scoring/model_scoring.h"
#include "models/scoring/model_type_names.h"
#include "models/scoring/model_types.h"
#include "models/scoring/scoring_functions.h"

namespace velquor {

// The handle text goes through model_type_of uncut by any trim, so the node-scorer test here is
// made on the same type name that do_model_score_node looks up again.
CellMatrix model_score_node(const std::string& model, const CellMatrix& x) {
    const model_type_entry* entry = find_model_type(model_type_of(model));
    if (!entry || !entry->nodes) throw velquor::error("model_score_node works only for logisticRegBoostingTreeModel");
    std::vector<std::string> names;
    row_matrix rows;
    std::vector<bool> complete;
    // Fills names, rows and the per-row complete flags; the loop below reads complete[r] for every
    // data row, so it holds at least rows.size() flags.
    range_to_table_row_mask(x, names, rows, complete);
    std::vector<std::vector<std::string>> nodes;
    std::vector<double> targetValues;
    std::string modelType, targetKind;
    std::int32_t numParams = 0;
    do_model_score_node(model, names, rows, nodes, modelType, targetKind, numParams, targetValues);
    // The layout takes its width from the trees and its length from the first one.
    if (nodes.empty()) throw velquor::error("The model has no tree to score nodes with");
    // Each tree must carry one text per data row, or nodes[t][r] below would read past a tree's
    // end.
    for (const auto& tree : nodes)
        if (tree.size() != rows.size()) throw velquor::error("The node scorer gave a wrong number of node texts");
    // One header row plus one row per data row, one column per tree: 3 trees and 5 rows give a 6
    // by 3 table.
    CellMatrix result(rows.size() + 1, nodes.size());
    // Only the first column gets a header; the others stay as the table was built.
    result(0, 0) = CellValue("Y Predicted");
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // An incomplete row shows "." in column 0 and leaves its other tree columns as built.
        if (!complete[r]) {
            result(r + 1, 0) = CellValue(".");
            continue;
        }
        // Row r fills cells (r + 1, 0) to (r + 1, trees - 1) with that row's node text from each
        // tree.
        for (std::size_t t = 0; t < nodes.size(); ++t) result(r + 1, t) = CellValue(nodes[t][r]);
    }
    return result;
}

VELQUOR_FUNCTION(model_score_node, " Scores a population to get the node strings given a model and a data table ",
                 text("model", " A model of logistic regression boosting tree "),
                 range("x", " Input data for independent variables with headers in the first row "));

}  // namespace velquor
