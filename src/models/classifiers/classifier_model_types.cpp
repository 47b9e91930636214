// The classifier types in the model-type table. The discriminant types give model_score their
// class probabilities and predicted class; they have no single score, so the dispatch
// (model_eval, scoring files) answers "Invalid model" for them, and they have no scoring code.
// The neural network is scored and exported like the other single-score models.
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "addin/table_converters.h"
#include "core/error.h"
#include "models/classifiers/classifier_models.h"
#include "models/classifiers/discriminant_posteriors.h"
#include "models/classifiers/neural_net_scoring.h"
#include "models/scoring/code_name_check.h"
#include "models/scoring/model_types.h"
#include "models/scoring/scoring_functions.h"

namespace velquor {

// The caches of the classifier model types (naive Bayes registers its table entry with its scorer).
VELQUOR_MODEL_CACHE(neuralNetModel)
VELQUOR_MODEL_CACHE(naiveBayesClassificationModel)
VELQUOR_MODEL_CACHE(ldaModel)
VELQUOR_MODEL_CACHE(qdaModel)

namespace {

// For each model variable, the first data column of the same name.
std::vector<std::size_t> model_columns(const std::vector<std::string>& variables,
                                       const std::vector<std::string>& names) {
    std::vector<std::size_t> columns(variables.size());
    for (std::size_t j = 0; j < variables.size(); ++j) {
        std::size_t c = 0;
        while (c < names.size() && names[c] != variables[j]) ++c;
        if (c == names.size())
            throw velquor::error("The variable used in model:" + variables[j] + ": cannot be found in input data");
        columns[j] = c;
    }
    return columns;
}

template <typename Model>
CellMatrix discriminant_probabilities(const std::string& model, const CellMatrix& x) {
    if (x.RowsInStructure() < 2) throw velquor::error("there is no input data for x");
    std::vector<std::string> names;
    row_matrix rows;
    std::vector<bool> complete;  // every row is scored; a cell that is not a number reads leniently
    range_to_table_row_mask(x, names, rows, complete);
    const auto r = record_of<Model>(model);
    const std::vector<std::size_t> columns = model_columns(r.variable_names, names);
    constexpr bool quadratic = std::is_same_v<Model, qdaModel>;
    static const std::vector<row_matrix> no_matrices;
    const std::vector<row_matrix>* Q = &no_matrices;
    if constexpr (quadratic) Q = &r.quadratic_matrices;
    row_matrix posteriors;
    std::vector<int> predicted;
    discriminant_posteriors(quadratic, r.coefficients, r.constants, *Q, r.priors, rows, columns, posteriors,
                            predicted);
    CellMatrix table = class_probability_table(r.class_labels, rows.size());
    const std::size_t K = r.class_labels.size();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t k = 0; k < K; ++k) table(i + 1, k) = CellValue(posteriors[i][k]);
        table(i + 1, K) = CellValue(r.class_labels[static_cast<std::size_t>(predicted[i])]);
    }
    return table;
}

}  // namespace

VELQUOR_MODEL_TYPE(ldaModel, {nullptr, discriminant_probabilities<ldaModel>, nullptr, nullptr})
VELQUOR_MODEL_TYPE(qdaModel, {nullptr, discriminant_probabilities<qdaModel>, nullptr, nullptr})

namespace {

void score_neural_net(const std::string& model, const std::vector<std::string>& names, const row_matrix& rows,
                      std::vector<double>& scores, score_target& target) {
    neuralNetResult r = record_of<neuralNetModel>(model);
    neural_net_predict_rows(r.net, rows, names, scores);
    if (r.net.objective == "ML") {
        target.kind = "BIN";
        target.num_params = 0;
        target.target_values = r.targetLevels;
    } else {
        target.kind = "CONT";
        target.num_params = static_cast<std::int32_t>(r.net.variableNames.size() + 1);
    }
}

// The variable names go raw into the code: each must be a plain identifier.
void code_neural_net(const std::string& model, const std::string& language, std::ostream& out) {
    const neuralNetResult r = record_of<neuralNetModel>(model);
    for (const std::string& name : r.net.variableNames) check_code_name(name);
    write_neural_net_scoring_code(language, r.net, out);
}

}  // namespace

VELQUOR_MODEL_TYPE(neuralNetModel, {score_neural_net, nullptr, nullptr, code_neural_net})

}  // namespace velquor
