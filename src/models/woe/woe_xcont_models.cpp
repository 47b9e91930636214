/*
 * Defines the caches that hold both continuous-predictor WOE model types.
 */
#include "models/woe/woe_xcont_models.h"

namespace velquor {

VELQUOR_MODEL_CACHE(woeXcontYbinModel)
VELQUOR_MODEL_CACHE(woeXcontYcontModel)

}  // namespace velquor
