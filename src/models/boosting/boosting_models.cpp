// The caches of the two boosting model types.
#include "models/boosting/boosting_models.h"

namespace velquor {

VELQUOR_MODEL_CACHE(lsRegBoostingTreeModel)
VELQUOR_MODEL_CACHE(logisticRegBoostingTreeModel)

}  // namespace velquor
