/*
 * Expands the cache macro for each of the four classifier model types declared in the header.
 */
#include "models/classifiers/classifier_models.h"

namespace velquor {

VELQUOR_MODEL_CACHE(neuralNetModel)
VELQUOR_MODEL_CACHE(naiveBayesClassificationModel)
VELQUOR_MODEL_CACHE(ldaModel)
VELQUOR_MODEL_CACHE(qdaModel)

}  // namespace velquor
