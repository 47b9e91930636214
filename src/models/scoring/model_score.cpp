// model_score: one "Y Predicted" column through the scoring dispatch, or, for the classifiers
// that give class probabilities, their own table.
#include "addin/frame.h"
#include "addin/table_converters.h"
#include "models/scoring/model_scoring.h"
#include "models/scoring/model_type_names.h"
#include "models/scoring/model_types.h"
#include "models/scoring/scoring_functions.h"

namespace velquor {

// Builds only the header row of a probability table, one "Prob_" column per label and "Class
// Predicted" last, and leaves the dataRows rows below it for the caller; for example, labels a and
// b with 3 rows give a 4 x 3 matrix.
CellMatrix class_probability_table(const std::vector<std::string>& labels, std::size_t dataRows) {
    CellMatrix table(dataRows + 1, labels.size() + 1);
    for (std::size_t c = 0; c < labels.size(); ++c) table(0, c) = CellValue("Prob_" + labels[c]);
    table(0, labels.size()) = CellValue("Class Predicted");
    return table;
}

CellMatrix model_score(const std::string& model, const CellMatrix& x) {
    // PMML file names skip the type lookup and go straight to the general scoring path.
    if (!names_pmml_file(model)) {
        const model_type_entry* entry = find_model_type(model_type_of(model));
        // A model type with its own probability table returns that table, while an unknown type or
        // one without such a table falls through.
        if (entry && entry->class_probabilities) return entry->class_probabilities(model, x);
    }
    std::vector<std::string> names;
    row_matrix rows;
    std::vector<bool> complete;
    // complete gets one flag per data row, so each result row lines up with its row in x.
    range_to_table_row_mask(x, names, rows, complete);
    std::vector<double> scores, targetValues;
    std::string modelType, targetKind;
    std::int32_t numParams = 0;
    do_model_score(model, names, rows, scores, modelType, targetKind, numParams, targetValues);
    CellMatrix result(rows.size() + 1, 1);
    result(0, 0) = CellValue("Y Predicted");
    for (std::size_t r = 0; r < rows.size(); ++r)
        result(r + 1, 0) = complete[r] ? CellValue(scores[r]) : CellValue(".");
    return result;
}

VELQUOR_FUNCTION(model_score, " Scores a population given a model and a data table ",
                 text("model", " A model of linear regression, PLS regression, logistic regression, classification "
                               "and regression tree, logistic regression boosting tree, least square regression "
                               "boosting tree, neural network, SVM, or naive Bayes classifier "),
                 range("x", " Input data for independent variables with headers in the first row "));

}  // namespace velquor
