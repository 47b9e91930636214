/*
 * Expands the cache macro for the LDA and QDA model types.
 */
#include "models/classifiers/discriminant_models.h"

namespace velquor {

VELQUOR_MODEL_CACHE(ldaModel)
VELQUOR_MODEL_CACHE(qdaModel)

}  // namespace velquor
