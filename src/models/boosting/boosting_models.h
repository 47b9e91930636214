// The two boosting model types and their caches.
#pragma once

#include "addin/model_cache.h"
#include "models/boosting/boosting_records.h"

namespace velquor {

VELQUOR_DECLARE_MODEL(lsRegBoostingTreeModel, lsRegBoostingTreeResult)
VELQUOR_DECLARE_MODEL(logisticRegBoostingTreeModel, logisticRegBoostingTreeResult)

}  // namespace velquor
