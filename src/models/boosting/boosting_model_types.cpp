// The two boosting model types in the scoring road's model-type table. The logistic model is
// the one type whose terminal nodes model_score_node serves.
#include "models/boosting/boosting_models.h"
#include "models/boosting/boosting_scoring.h"
#include "models/boosting/boosting_scoring_code.h"
#include "models/scoring/model_types.h"
#include "models/trees/tree_scoring.h"

namespace velquor {

// The caches of the two boosting model types.
VELQUOR_MODEL_CACHE(lsRegBoostingTreeModel)
VELQUOR_MODEL_CACHE(logisticRegBoostingTreeModel)

namespace {

// Loads the cached logistic record named by `model` and writes each row's event probability into
// `scores`. It marks the target as binary, with the record's ascending target levels and no
// parameter count.
void score_logistic_boosting(const std::string& model, const std::vector<std::string>& names, const row_matrix& rows,
                             std::vector<double>& scores, score_target& target) {
    const logisticRegBoostingTreeResult r = record_of<logisticRegBoostingTreeModel>(model);
    logistic_boosting_predict_rows(r.names, r.trees, rows, names, r.initialValue, r.learnRates, scores);
    target.kind = "BIN";
    target.num_params = 0;
    target.target_values = r.targetLevels;
}

// Fills `target` exactly as score_logistic_boosting does, so scoring and terminal-node output
// describe the target the same way. `nodes` gets one list per tree.
void nodes_logistic_boosting(const std::string& model, const std::vector<std::string>& names, const row_matrix& rows,
                             std::vector<std::vector<std::string>>& nodes, score_target& target) {
    const logisticRegBoostingTreeResult r = record_of<logisticRegBoostingTreeModel>(model);
    boosting_terminal_nodes_rows(r.names, r.trees, rows, names, r.initialValue, r.learnRates, nodes);
    target.kind = "BIN";
    target.num_params = 0;
    target.target_values = r.targetLevels;
}

// Writes raw least-squares predictions. num_params is one more than the number of entries
// trees_split_variables returns: a list of 3 split variables gives 4.
void score_ls_boosting(const std::string& model, const std::vector<std::string>& names, const row_matrix& rows,
                       std::vector<double>& scores, score_target& target) {
    const lsRegBoostingTreeResult r = record_of<lsRegBoostingTreeModel>(model);
    ls_boosting_predict_rows(r.names, r.trees, rows, names, r.initialValue, r.learnRates, scores);
    target.kind = "CONT";
    target.num_params = static_cast<std::int32_t>(trees_split_variables(r.trees).size() + 1);
}

// Passes true so that write_boosting_scoring_code emits the logistic texts and the final
// probability transform.
void code_logistic_boosting(const std::string& model, const std::string& language, std::ostream& out) {
    const logisticRegBoostingTreeResult r = record_of<logisticRegBoostingTreeModel>(model);
    write_boosting_scoring_code(language, true, r.names, r.trees, r.initialValue, r.learnRates, out);
}

void code_ls_boosting(const std::string& model, const std::string& language, std::ostream& out) {
    const lsRegBoostingTreeResult r = record_of<lsRegBoostingTreeModel>(model);
    write_boosting_scoring_code(language, false, r.names, r.trees, r.initialValue, r.learnRates, out);
}

}  // namespace

// The entries are in the same slot order in both registrations. The least-squares type leaves the
// terminal-node slot null, so only the logistic model serves terminal nodes.
VELQUOR_MODEL_TYPE(logisticRegBoostingTreeModel,
                   {score_logistic_boosting, nullptr, nodes_logistic_boosting, code_logistic_boosting})
VELQUOR_MODEL_TYPE(lsRegBoostingTreeModel, {score_ls_boosting, nullptr, nullptr, code_ls_boosting})

}  // namespace velquor
