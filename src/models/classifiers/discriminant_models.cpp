#include "models/classifiers/discriminant_models.h"

VELQUOR_MODEL_CACHE(ldaModel)
VELQUOR_MODEL_CACHE(qdaModel)
