// The five regression model classes and their caches. A model holds one record, never changes,
// and hands out copies of it.
#pragma once

#include <string>
#include <utility>

#include "addin/model_cache.h"
#include "models/regression/regression_records.h"

namespace velquor {

template <typename Record>
class regression_model_c : public base_c {
public:
    explicit regression_model_c(Record result) : m_result(std::move(result)) {}
    Record get_result() const { return m_result; }

private:
    Record m_result;
};

class linearRegModel : public regression_model_c<linearRegResult> {
    using regression_model_c::regression_model_c;
};
class polyRegModel : public regression_model_c<linearRegResult> {
    using regression_model_c::regression_model_c;
};
class plsRegModel : public regression_model_c<plsRegResult> {
    using regression_model_c::regression_model_c;
};
class piecewiseLinearRegModel : public regression_model_c<piecewiseLinearRegResult> {
    using regression_model_c::regression_model_c;
};
class logisticRegModel : public regression_model_c<logisticRegResult> {
    using regression_model_c::regression_model_c;
};

VELQUOR_DECLARE_MODEL_CACHE(linearRegModel)
VELQUOR_DECLARE_MODEL_CACHE(polyRegModel)
VELQUOR_DECLARE_MODEL_CACHE(plsRegModel)
VELQUOR_DECLARE_MODEL_CACHE(piecewiseLinearRegModel)
VELQUOR_DECLARE_MODEL_CACHE(logisticRegModel)

// Puts a new model holding a copy of the record into its type's cache and returns the handle
// text. The builder's handle goes at return; the cache's copy keeps the model alive.
template <typename Model, typename Record>
std::string cache_new_model(const Record& result) {
    const handle_c<Model> handle(new Model(result));
    return std::string(model_cache<Model>().insert(handle));
}

}  // namespace velquor
