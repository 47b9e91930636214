// Fitting discriminant analysis: class statistics, the pooled covariance and the linear or
// quadratic discriminant functions. Plain kernels behind the LDA and QDA worksheet functions.
#pragma once

#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "models/classifiers/discriminant_records.h"

namespace velquor {

// Mean and covariance (divisor n - 1) of a non-empty set of rows of equal length.
void class_mean_covariance(const row_matrix& rows, std::vector<double>& mean, row_matrix& covariance);

// The class statistics of fit_discriminant_classes.
struct discriminant_classes {
    std::vector<std::string> labels;
    std::vector<int> counts;
    row_matrix means;
    std::vector<row_matrix> covariances;
    row_matrix pooled;
};

// From X (N x p) and one class text per row: the labels (ascending byte order), the class
// counts, means and covariances (off-diagonals shrunk by 0.999999 once when near singular) and
// the pooled covariance (divisor N - K). All empty when X has no rows.
discriminant_classes fit_discriminant_classes(const row_matrix& X, const std::vector<std::string>& classes);

// Fills coefficients, constants and (quadratic only) the quadratic matrices of the result from
// the class statistics and the priors; the names, labels and priors are set by the caller.
void discriminant_functions(bool quadratic, const row_matrix& means, const std::vector<row_matrix>& covariances,
                            const row_matrix& pooled, const std::vector<double>& priors, qdaResult& result);

}  // namespace velquor
