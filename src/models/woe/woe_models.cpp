/*
 * Defines the caches of the four weight-of-evidence model types.
 */
#include "models/woe/woe_models.h"

namespace velquor {

VELQUOR_MODEL_CACHE(woeXcontYbinModel)
VELQUOR_MODEL_CACHE(woeXcontYcontModel)
VELQUOR_MODEL_CACHE(woeXcatYbinModel)
VELQUOR_MODEL_CACHE(woeXcatYcontModel)

}  // namespace velquor
