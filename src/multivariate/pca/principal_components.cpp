/*
 * Builds the p x p matrix to be analysed, either from data records or from a matrix taken as
 * given, and summarises its eigen decomposition; the S that analyse_matrix produces is the matrix
 * summarise_eigen takes.
 */
#include "multivariate/pca/principal_components.h"

#include <utility>

#include "core/error.h"
#include "matrix/covariance.h"
#include "matrix/sym_eigen.h"

namespace velquor {

analysed_matrix analyse_matrix(row_matrix X, analysis_basis basis) {
    analysed_matrix result;
    switch (basis) {
        case analysis_basis::covariance:
            result.title = "Covariance matrix";
            result.S = covariance_matrix(X);
            break;
        case analysis_basis::correlation:
            result.title = "Correlation matrix";
            result.S = correlation_matrix(X);
            break;
        case analysis_basis::matrix:
            // Precondition: X has at least one row, since X[0] is read; only the first row's
            // length is compared with the row count.
            if (X.size() != X[0].size()) throw velquor::error("Input matrix must be a square matrix");
            result.title = "Input matrix";
            // X is a by-value parameter, so moving it makes its storage the result's S without
            // copying the rows.
            result.S = std::move(X);
            break;
    }
    return result;
}

eigen_summary summarise_eigen(const row_matrix& S) {
    eigen_summary result;
    symmetric_eigen(S, result.eigenvalues, result.eigenvectors);
    const std::size_t p = result.eigenvalues.size();
    double total = 0.0;
    for (double v : result.eigenvalues) total += v;
    result.proportion.resize(p);
    result.cumulative.resize(p);
    double running = 0.0;
    for (std::size_t k = 0; k < p; ++k) {
        running += result.eigenvalues[k];
        // Each share divides by the total of all eigenvalues; e.g. eigenvalues 3 and 1 give
        // proportions 0.75 and 0.25 and cumulative 0.75 and 1. A zero total makes the shares
        // non-finite.
        result.proportion[k] = result.eigenvalues[k] / total;
        result.cumulative[k] = running / total;
    }
    return result;
}

}  // namespace velquor
