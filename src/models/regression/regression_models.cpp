/*
 * Defines the caches of the five regression model classes that the header declares.
 */
#include "models/regression/regression_models.h"

namespace velquor {

VELQUOR_MODEL_CACHE(linearRegModel)
VELQUOR_MODEL_CACHE(polyRegModel)
VELQUOR_MODEL_CACHE(plsRegModel)
VELQUOR_MODEL_CACHE(piecewiseLinearRegModel)
VELQUOR_MODEL_CACHE(logisticRegModel)

}  // namespace velquor
