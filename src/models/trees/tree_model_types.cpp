// The two single-tree types in the model-type table: scored by the leaf each row reaches and
// exported as SAS or C code. Trees give no class probabilities and no node texts of their own
// (model_score_node is for logistic boosting models only).
#include "models/scoring/model_types.h"
#include "models/trees/tree_models.h"
#include "models/trees/tree_scoring.h"
#include "models/trees/tree_scoring_code.h"

namespace velquor {

// The caches of the two single-tree model types.
VELQUOR_MODEL_CACHE(regressionTreeModel)
VELQUOR_MODEL_CACHE(classificationTreeModel)

namespace {

void score_regression_tree(const std::string& model, const std::vector<std::string>& names, const row_matrix& rows,
                           std::vector<double>& scores, score_target& target) {
    const regressionTreeResult r = record_of<regressionTreeModel>(model);
    tree_predict_rows(r.names, r.nodes, rows, names, scores);
    target.num_params = static_cast<std::int32_t>(tree_split_variables(r.nodes).size() + 1);
}

void score_classification_tree(const std::string& model, const std::vector<std::string>& names,
                               const row_matrix& rows, std::vector<double>& scores, score_target& target) {
    const classificationTreeResult r = record_of<classificationTreeModel>(model);
    tree_predict_rows(r.names, r.nodes, rows, names, scores);
    target.kind = "BIN";
    target.num_params = 0;
    target.target_values = r.targetLevels;
}

// Any language but SAS gets C code, PMML included: trees have no PMML form.
void write_tree_code(const std::vector<treeNode>& nodes, const char* method, const std::vector<std::string>& names,
                     const std::string& language, std::ostream& out) {
    if (language == "SAS")
        write_tree_sas_code(nodes, method, names, out);
    else
        write_tree_c_code(nodes, method, names, out);
}

void code_regression_tree(const std::string& model, const std::string& language, std::ostream& out) {
    const regressionTreeResult r = record_of<regressionTreeModel>(model);
    write_tree_code(r.nodes, "LS", r.names, language, out);
}

void code_classification_tree(const std::string& model, const std::string& language, std::ostream& out) {
    const classificationTreeResult r = record_of<classificationTreeModel>(model);
    write_tree_code(r.nodes, "NOT-LS", r.names, language, out);
}

}  // namespace

VELQUOR_MODEL_TYPE(regressionTreeModel, {score_regression_tree, nullptr, nullptr, code_regression_tree})
VELQUOR_MODEL_TYPE(classificationTreeModel, {score_classification_tree, nullptr, nullptr, code_classification_tree})

}  // namespace velquor
