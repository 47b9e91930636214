// Registration of LDA and QDA.
#include "addin/frame.h"
#include "models/classifiers/discriminant_analysis.h"

// Both registrations share one argument list, so LDA and QDA each take x, y and priors in the
// order of their C++ signatures.
#define VQ_DISCRIMINANT_ARGUMENTS                                                                            \
    range("x", " Input data of independent variables with headers "),                                        \
        range("y", " Input data of dependent variable with header "),                                        \
        range("priors", " Optional: the prior probabilities. The sum of prior probabilities must be 1. "     \
                        "Default: use proportion in each group if missing ")

namespace velquor {

// Registers the LDA and QDA functions declared in discriminant_analysis.h with their help text.
VELQUOR_FUNCTION(LDA, " Performs the linear discriminant analysis ", VQ_DISCRIMINANT_ARGUMENTS)
VELQUOR_FUNCTION(QDA, " Performs the quadratic discriminant analysis ", VQ_DISCRIMINANT_ARGUMENTS)

}  // namespace velquor
