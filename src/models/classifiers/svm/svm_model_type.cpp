// The support vector machine in the model-type table: one score per row (a probability for
// "SVC", the target's scale for "SVR"); no class-probability table, nodes or scoring code.
#include <cstdint>

#include "models/classifiers/svm/svm_model.h"
#include "models/classifiers/svm/svm_scoring.h"
#include "models/scoring/model_types.h"

namespace velquor {

VELQUOR_MODEL_CACHE(svmModel)

namespace {

void score_svm(const std::string& model, const std::vector<std::string>& names, const row_matrix& rows,
               std::vector<double>& scores, score_target& target) {
    const svmResult r = record_of<svmModel>(model);
    svm_predict_rows(r.workingDirectory, r.svmType, r.modelFile, r.varNames, r.xMeans, r.xStdDevs, r.yMean,
                     r.yStdDev, rows, names, scores);
    if (r.svmType == "SVC") {
        target.kind = "BIN";
        target.num_params = 0;
        target.target_values = r.targetLevels;
    } else {
        target.kind = "CONT";
        target.num_params = static_cast<std::int32_t>(r.varNames.size() + 1);
    }
}

}  // namespace

VELQUOR_MODEL_TYPE(svmModel, {score_svm, nullptr, nullptr, nullptr})

}  // namespace velquor
