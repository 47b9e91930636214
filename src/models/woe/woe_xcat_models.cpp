#include "models/woe/woe_xcat_models.h"

VELQUOR_MODEL_CACHE(woeXcatYbinModel)
VELQUOR_MODEL_CACHE(woeXcatYcontModel)
