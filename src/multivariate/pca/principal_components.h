// The computation that PCA and factor_analysis share: the analysed matrix (covariance,
// correlation or a matrix given directly) and its eigen decomposition with each eigenvalue's
// share of their sum.
#pragma once

#include <vector>

#include "core/row_matrix.h"

namespace velquor {

enum class analysis_basis { covariance, correlation, matrix };

struct analysed_matrix {
    const char* title = "";  // "Covariance matrix", "Correlation matrix" or "Input matrix"
    row_matrix S;            // p x p
};

// X: the data records (or, for analysis_basis::matrix, the matrix itself). A matrix that is not
// square throws "Input matrix must be a square matrix"; symmetry is left to the eigen
// decomposition.
analysed_matrix analyse_matrix(row_matrix X, analysis_basis basis);

struct eigen_summary {
    std::vector<double> eigenvalues;  // largest first
    std::vector<double> proportion;   // eigenvalue / sum of all eigenvalues
    std::vector<double> cumulative;   // (first k eigenvalues) / sum
    row_matrix eigenvectors;          // column k: the unit eigenvector of eigenvalue k
};

// S must be symmetric ("The matrix must be symmetric", from the decomposition).
eigen_summary summarise_eigen(const row_matrix& S);

}  // namespace velquor
