// The four weight-of-evidence model types and their caches.
#pragma once

#include "addin/model_cache.h"
#include "models/woe/woe_xcat_records.h"
#include "models/woe/woe_xcont_records.h"

namespace velquor {

VELQUOR_DECLARE_MODEL(woeXcontYbinModel, woeXcontResult)
VELQUOR_DECLARE_MODEL(woeXcontYcontModel, woeXcontResult)
VELQUOR_DECLARE_MODEL(woeXcatYbinModel, woeXcatResult)
VELQUOR_DECLARE_MODEL(woeXcatYcontModel, woeXcatResult)

}  // namespace velquor
