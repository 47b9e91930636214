// Scoring with a naive Bayes model: the prior of each class times the probability of each of the
// row's values within it (0 for a value never seen in training), normalised over the classes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "addin/cell_values.h"
#include "core/error.h"
#include "models/classifiers/classifier_models.h"
#include "models/classifiers/naive_bayes_models.h"
#include "models/scoring/model_types.h"
#include "models/scoring/scoring_functions.h"

namespace velquor {

// Resolves each model variable to a data column, then gives each row the priors multiplied by the
// conditional probability of each of its values. The products are normalised over the classes.
void naive_bayes_posteriors(const naiveBayesResult& model, const std::vector<std::string>& names,
                            const mixedTable& X, row_matrix& probs, std::vector<int>& predicted) {
    const std::size_t p = model.varNames.size(), K = model.priors.size();
    // Data column of each model variable: the first equal name, of the kind it had in training.
    std::vector<std::size_t> column(p);
    // Data columns with no model variable are ignored. Where a name appears twice in names, the
    // first one is used.
    for (std::size_t v = 0; v < p; ++v) {
        const std::string& name = model.varNames[v];
        std::size_t j = 0;
        while (j < names.size() && names[j] != name) ++j;
        if (j == names.size())
            throw velquor::error("The variable used in classifier: " + name + ": cannot be found in input data");
        // The kind check keeps a variable trained as numeric from being looked up in the text
        // block, and the reverse.
        const char trained = model.varKinds.at(v), given = X.column_kinds.at(j);
        if (given != trained)
            throw velquor::error("The variable used in classifier: " + name + ": is " +
                              (given == 'N' ? "numeric" : "text") + " in input data but was " +
                              (trained == 'N' ? "numeric" : "text") + " in training");
        // column_positions gives the column's index inside the numeric or text block, not its
        // index in names.
        column[v] = static_cast<std::size_t>(X.column_positions.at(j));
    }
    const std::size_t N = static_cast<std::size_t>(X.row_count);
    // Rows start at all-zero probabilities and prediction -1. Rows skipped below keep these
    // values.
    probs.assign(N, std::vector<double>(K, 0.0));
    predicted.assign(N, -1);
    std::vector<double> product(K);
    for (std::size_t r = 0; r < N; ++r) {
        product = model.priors;
        for (std::size_t v = 0; v < p; ++v) {
            const auto position = static_cast<std::size_t>(model.varPositions[v]);
            std::int32_t level = -1;
            if (model.varKinds[v] == 'N') {
                const auto& map = model.numericLevelMaps.at(position);
                const auto it = map.find(X.numeric_block[r][column[v]]);
                if (it != map.end()) level = it->second;
            } else {
                const auto& map = model.textLevelMaps.at(position);
                const auto it = map.find(X.text_block[r][column[v]]);
                if (it != map.end()) level = it->second;
            }
            // A value never seen in training has no level, so every class product becomes 0. The
            // break skips the remaining variables of that row.
            if (level < 0) {
                product.assign(K, 0.0);
                break;
            }
            // The row of condProbs for this level holds one probability per class.
            const std::vector<double>& row = model.condProbs[v][static_cast<std::size_t>(level)];
            for (std::size_t k = 0; k < K; ++k) product[k] *= row[k];
        }
        double sum = 0.0;
        for (double value : product) sum += value;
        // A row whose products sum to zero by is_zero keeps zeros and -1, which avoids dividing by
        // zero.
        if (is_zero(sum)) continue;
        std::size_t best = 0;
        for (std::size_t k = 0; k < K; ++k) {
            probs[r][k] = product[k] / sum;
            // The strict comparison lets ties go to the lower class index. For example, products
            // 0.2 and 0.2 predict class 0.
            if (product[k] > product[best]) best = k;
        }
        predicted[r] = static_cast<int>(best);
    }
}

namespace {

CellMatrix naive_bayes_class_probabilities(const std::string& model, const CellMatrix& x) {
    if (x.RowsInStructure() < 2) throw velquor::error("there is no input data for x");
    std::vector<std::string> names;
    mixedTable X;
    range_to_mixed_table(x, names, X);
    const naiveBayesResult fit = string_to_naiveBayesClassificationModelHandle(string_c(model.c_str()))->get_result();
    row_matrix probs;
    std::vector<int> predicted;
    naive_bayes_posteriors(fit, names, X, probs, predicted);
    // The labels come from textClasses, or from numericClasses formatted as strings when the
    // target is numeric. The order matches the columns of probs.
    std::vector<std::string> labels = fit.textClasses;
    if (fit.numericTarget)
        for (double label : fit.numericClasses) labels.push_back(double_to_string(label));
    // Data rows go from table row 1 onward. Columns 0 to K-1 hold the probabilities, and column K
    // holds the predicted class.
    CellMatrix table = class_probability_table(labels, x.RowsInStructure() - 1);
    const std::size_t K = labels.size();
    for (std::size_t r = 0; r < probs.size(); ++r) {
        for (std::size_t k = 0; k < K; ++k) table(r + 1, k) = CellValue(probs[r][k]);
        const int c = predicted[r];
        // A row with no prediction gets an empty text cell in the class column.
        if (c < 0)
            table(r + 1, K) = CellValue(std::string());
        else if (fit.numericTarget)
            table(r + 1, K) = CellValue(fit.numericClasses[static_cast<std::size_t>(c)]);
        else
            table(r + 1, K) = CellValue(fit.textClasses[static_cast<std::size_t>(c)]);
    }
    return table;
}

}  // namespace

// Registers the model type with only its second entry given: the class probability function above.
VELQUOR_MODEL_TYPE(naiveBayesClassificationModel, {nullptr, naive_bayes_class_probabilities, nullptr, nullptr})

}  // namespace velquor
