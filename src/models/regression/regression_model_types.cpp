// The regression model types in the model-type table: scorers and code writers. The piecewise
// model has no scorer: it transforms its variables rather than predicting.
#include "core/text_numbers.h"
#include "models/regression/pmml_reader.h"
#include "models/regression/regression_models.h"
#include "models/regression/regression_scorers.h"
#include "models/regression/regression_scoring_code.h"
#include "models/scoring/model_type_names.h"
#include "models/scoring/model_types.h"

namespace velquor {

namespace {

// Also the scorer of a PMML file of a linear regression (do_model_score takes its type for one).
void score_linear(const std::string& model, const std::vector<std::string>& names, const row_matrix& rows,
                  std::vector<double>& scores, score_target& target) {
    // A model string that names a PMML file is read from disk on every call; the record read back
    // holds only names and estimates, which is all that scoring needs.
    if (names_pmml_file(model)) {
        std::string path = model;
        trim_string(path, 0);
        linearRegResult record;
        read_linear_reg_pmml(record, path);
        score_coefficient_model(record.x_names, record.estimates, false, names, rows, scores);
        // num_params counts the variables plus the intercept: four names give 5.
        target.num_params = static_cast<std::int32_t>(record.x_names.size() + 1);
        return;
    }
    const linearRegResult r = record_of<linearRegModel>(model);
    score_coefficient_model(r.x_names, r.estimates, false, names, rows, scores);
    target.num_params = static_cast<std::int32_t>(r.x_names.size() + 1);
}

// A partial least squares record keeps the same layout as a linear one, slopes and then the
// intercept, so it scores through the same routine.
void score_pls(const std::string& model, const std::vector<std::string>& names, const row_matrix& rows,
               std::vector<double>& scores, score_target& target) {
    const plsRegResult r = record_of<plsRegModel>(model);
    score_coefficient_model(r.x_names, r.estimates, false, names, rows, scores);
    target.num_params = static_cast<std::int32_t>(r.x_names.size() + 1);
}

void score_poly(const std::string& model, const std::vector<std::string>& names, const row_matrix& rows,
                std::vector<double>& scores, score_target& target) {
    // The polynomial model keeps a linear record whose x_names are its power terms rather than
    // data columns.
    const linearRegResult r = record_of<polyRegModel>(model);
    score_polynomial_model(r.x_names, r.estimates, names, rows, scores);
    target.num_params = static_cast<std::int32_t>(r.x_names.size() + 1);
}

void score_logistic(const std::string& model, const std::vector<std::string>& names, const row_matrix& rows,
                    std::vector<double>& scores, score_target& target) {
    const logisticRegResult r = record_of<logisticRegModel>(model);
    score_coefficient_model(r.x_names, r.estimates, true, names, rows, scores);
    // Logistic scores are probabilities of a binary target, so num_params is 0 and the two target
    // values, coded 0 and then 1, go with them.
    target.kind = "BIN";
    target.num_params = 0;
    target.target_values = r.target_values;
}

void code_linear(const std::string& model, const std::string& language, std::ostream& out) {
    const linearRegResult r = record_of<linearRegModel>(model);
    write_linear_reg_scoring_code(language, r.x_names, r.estimates, out);
}
// This writer has no XML branch, so only the linear model can be written out as PMML.
void code_pls(const std::string& model, const std::string& language, std::ostream& out) {
    const plsRegResult r = record_of<plsRegModel>(model);
    write_pls_reg_scoring_code(language, r.x_names, r.estimates, out);
}
void code_poly(const std::string& model, const std::string& language, std::ostream& out) {
    const linearRegResult r = record_of<polyRegModel>(model);
    write_poly_reg_scoring_code(language, r.x_names, r.estimates, out);
}
void code_logistic(const std::string& model, const std::string& language, std::ostream& out) {
    const logisticRegResult r = record_of<logisticRegModel>(model);
    write_logistic_reg_scoring_code(language, r.x_names, r.estimates, out);
}
// The piecewise writer takes the segment rows in place of coefficients.
void code_piecewise(const std::string& model, const std::string& language, std::ostream& out) {
    const piecewiseLinearRegResult r = record_of<piecewiseLinearRegModel>(model);
    write_piecewise_reg_scoring_code(language, r.x_names, r.segments, out);
}

}  // namespace

// Each entry gives a scorer first and a code writer last, and the second and third slots are null
// for every regression type. The piecewise type has a code writer but no scorer.
VELQUOR_MODEL_TYPE(linearRegModel, {score_linear, nullptr, nullptr, code_linear})
VELQUOR_MODEL_TYPE(plsRegModel, {score_pls, nullptr, nullptr, code_pls})
VELQUOR_MODEL_TYPE(polyRegModel, {score_poly, nullptr, nullptr, code_poly})
VELQUOR_MODEL_TYPE(logisticRegModel, {score_logistic, nullptr, nullptr, code_logistic})
VELQUOR_MODEL_TYPE(piecewiseLinearRegModel, {nullptr, nullptr, nullptr, code_piecewise})

}  // namespace velquor
