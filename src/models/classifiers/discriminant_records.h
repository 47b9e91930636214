// Fitted linear and quadratic discriminant analyses: the result records.
#pragma once

#include <string>
#include <vector>

#include "core/row_matrix.h"

namespace velquor {

struct ldaResult {
    std::vector<std::string> variable_names;  // p predictors, in training column order
    std::vector<std::string> class_labels;    // K labels, ascending byte order
    row_matrix coefficients;                  // K x p
    std::vector<double> constants;            // K
    std::vector<double> priors;               // K
};

struct qdaResult : ldaResult {
    std::vector<row_matrix> quadratic_matrices;  // K pseudo-inverses (p x p) of the class covariances
};

}  // namespace velquor
