// The two single-tree model types and their caches.
#pragma once

#include "addin/model_cache.h"
#include "models/trees/tree_records.h"

namespace velquor {

VELQUOR_DECLARE_MODEL(regressionTreeModel, regressionTreeResult)
VELQUOR_DECLARE_MODEL(classificationTreeModel, classificationTreeResult)

}  // namespace velquor
