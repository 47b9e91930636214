/*
 * Defines the caches of the two categorical weight-of-evidence model types.
 */
#include "models/woe/woe_xcat_models.h"

namespace velquor {

VELQUOR_MODEL_CACHE(woeXcatYbinModel)
VELQUOR_MODEL_CACHE(woeXcatYcontModel)

}  // namespace velquor
