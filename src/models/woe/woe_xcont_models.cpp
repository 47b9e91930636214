#include "models/woe/woe_xcont_models.h"

VELQUOR_MODEL_CACHE(woeXcontYbinModel)
VELQUOR_MODEL_CACHE(woeXcontYcontModel)
