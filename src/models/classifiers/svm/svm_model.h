// The support vector machine's model type and its cache.
#pragma once

#include "addin/model_cache.h"
#include "models/classifiers/svm/svm_records.h"

namespace velquor {

VELQUOR_DECLARE_MODEL(svmModel, svmResult)

}  // namespace velquor
