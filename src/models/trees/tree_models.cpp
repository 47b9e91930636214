// The caches of the two single-tree model types.
#include "models/trees/tree_models.h"

namespace velquor {

VELQUOR_MODEL_CACHE(regressionTreeModel)
VELQUOR_MODEL_CACHE(classificationTreeModel)

}  // namespace velquor
