// model_save_scoring_code: the scoring code of a cached model in SAS, C or PMML, the language
// chosen by the file name's extension. The code is made in full (model found, names checked)
// before the file is touched, and the file is replaced only when complete.
#include <sstream>

#include "addin/frame.h"
#include "core/error.h"
#include "data/output_file.h"
#include "models/scoring/model_type_names.h"
#include "models/scoring/model_types.h"
#include "models/scoring/scoring_functions.h"

namespace velquor {

CellMatrix model_save_scoring_code(const std::string& model, const std::string& filename) {
    const std::string language = code_language_of(filename);
    const std::string modelType = model_type_of(model);
    const model_type_entry* entry = find_model_type(modelType);
    if (!entry || !entry->write_code) throw velquor::error("Invalid model");
    std::ostringstream code;
    entry->write_code(model, language, code);
    replacing_output out;
    if (!out.open(filename)) throw velquor::error("Error: open file " + filename + " failed!");
    out.write(code.str());
    out.commit();
    CellMatrix result(1, 1);
    result(0, 0) = CellValue("Scoring code of " + modelType + " is successfully saved to " + filename);
    return result;
}

VELQUOR_FUNCTION(model_save_scoring_code, " Save a model's scoring code to a file ",
                 text("model", " A model its scoring code to be saved to a file. It supports linear regression, "
                               "partial least square regression, logistic regression, classification and regression "
                               "tree, logistic regression boosting tree, least square regression boosting tree, and "
                               "neural network "),
                 text("filename", " A file the scoring code is saved to "));

}  // namespace velquor
