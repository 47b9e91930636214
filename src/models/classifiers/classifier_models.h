// The model types of the classifiers and their caches.
#pragma once

#include "addin/model_cache.h"
#include "models/classifiers/discriminant_records.h"
#include "models/classifiers/naive_bayes_records.h"
#include "models/classifiers/neural_net_model.h"

namespace velquor {

VELQUOR_DECLARE_MODEL(neuralNetModel, neuralNetResult)
VELQUOR_DECLARE_MODEL(naiveBayesClassificationModel, naiveBayesResult)
VELQUOR_DECLARE_MODEL(ldaModel, ldaResult)
VELQUOR_DECLARE_MODEL(qdaModel, qdaResult)

}  // namespace velquor
