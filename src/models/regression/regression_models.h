// The five regression model classes and their caches. A model holds one record, never changes,
// and hands out copies of it.
#pragma once

#include "addin/model_cache.h"
#include "models/regression/regression_records.h"

namespace velquor {

VELQUOR_DECLARE_MODEL(linearRegModel, linearRegResult)
VELQUOR_DECLARE_MODEL(polyRegModel, linearRegResult)
VELQUOR_DECLARE_MODEL(plsRegModel, plsRegResult)
VELQUOR_DECLARE_MODEL(piecewiseLinearRegModel, piecewiseLinearRegResult)
VELQUOR_DECLARE_MODEL(logisticRegModel, logisticRegResult)

}  // namespace velquor
