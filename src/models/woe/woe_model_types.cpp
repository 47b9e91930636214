// The weight-of-evidence types in the model-type table: code writers only (they transform their
// predictors rather than predict, so they are not scored).
#include "models/scoring/model_types.h"
#include "models/woe/woe_models.h"
#include "models/woe/woe_xcat_scoring_code.h"
#include "models/woe/woe_xcont_scoring_code.h"

namespace velquor {

// The caches of the four weight-of-evidence model types.
VELQUOR_MODEL_CACHE(woeXcontYbinModel)
VELQUOR_MODEL_CACHE(woeXcontYcontModel)
VELQUOR_MODEL_CACHE(woeXcatYbinModel)
VELQUOR_MODEL_CACHE(woeXcatYcontModel)

namespace {

// Reads the cached record of the named model and writes its scoring code in the given language.
// The two xcont writers also take each predictor's value for missing input, while the xcat writers
// take its level texts instead.
void code_xcont_ybin(const std::string& model, const std::string& language, std::ostream& out) {
    const woeXcontResult r = record_of<woeXcontYbinModel>(model);
    write_woe_xcont_ybin_scoring_code(language, r.xNames, r.binTables, r.missingValues, out);
}

void code_xcont_ycont(const std::string& model, const std::string& language, std::ostream& out) {
    const woeXcontResult r = record_of<woeXcontYcontModel>(model);
    write_woe_xcont_ycont_scoring_code(language, r.xNames, r.binTables, r.missingValues, out);
}

// The categorical record carries each predictor's level texts, which the writer needs in order to
// spell out one test per level.
void code_xcat_ybin(const std::string& model, const std::string& language, std::ostream& out) {
    const woeXcatResult r = record_of<woeXcatYbinModel>(model);
    write_woe_xcat_ybin_scoring_code(language, r.xNames, r.levels, r.binTables, out);
}

void code_xcat_ycont(const std::string& model, const std::string& language, std::ostream& out) {
    const woeXcatResult r = record_of<woeXcatYcontModel>(model);
    write_woe_xcat_ycont_scoring_code(language, r.xNames, r.levels, r.binTables, out);
}

}  // namespace

// Each entry fills only the fourth slot, the code writer. The other three slots are null for all
// four weight-of-evidence types.
VELQUOR_MODEL_TYPE(woeXcontYbinModel, {nullptr, nullptr, nullptr, code_xcont_ybin})
VELQUOR_MODEL_TYPE(woeXcontYcontModel, {nullptr, nullptr, nullptr, code_xcont_ycont})
VELQUOR_MODEL_TYPE(woeXcatYbinModel, {nullptr, nullptr, nullptr, code_xcat_ybin})
VELQUOR_MODEL_TYPE(woeXcatYcontModel, {nullptr, nullptr, nullptr, code_xcat_ycont})

}  // namespace velquor
