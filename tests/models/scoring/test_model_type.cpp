// A model type known only to the tests, added the way a model subsystem adds its own: one
// declaration, nothing changed in the scoring road. Its score is 10 times the column "a";
// testClassModel answers model_score with class probabilities.
#include <algorithm>

#include "models/scoring/model_types.h"
#include "models/scoring/scoring_functions.h"

using namespace velquor;

namespace {

void score_test_model(const std::string& model, const std::vector<std::string>& names, const row_matrix& rows,
                      std::vector<double>& scores, score_target& target) {
    if (model != "testOnlyModel->7") throw "Error: could not find the test model";
    const auto a = static_cast<std::size_t>(std::find(names.begin(), names.end(), "a") - names.begin());
    if (a == names.size()) throw "no column a";
    scores.clear();
    for (const auto& row : rows) scores.push_back(10.0 * row[a]);
    target.num_params = 2;
}

void write_test_model(const std::string&, const std::string& language, std::ostream& out) {
    out << "/* " << language << " */ yhat = a * 10;\n";
}

// A classifier giving class probabilities: every data row gets 0.25 and 0.75, class "B".
CellMatrix class_test_model(const std::string&, const CellMatrix& x) {
    CellMatrix table = class_probability_table({"A", "B"}, x.RowsInStructure() - 1);
    for (std::size_t r = 1; r < x.RowsInStructure(); ++r) {
        table(r, 0) = 0.25;
        table(r, 1) = 0.75;
        table(r, 2) = "B";
    }
    return table;
}

}  // namespace

VELQUOR_MODEL_TYPE(testOnlyModel, {score_test_model, nullptr, nullptr, write_test_model})
VELQUOR_MODEL_TYPE(testClassModel, {nullptr, class_test_model, nullptr, nullptr})
