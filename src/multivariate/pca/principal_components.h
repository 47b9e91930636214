// The eigen decomposition of an analysed matrix with each eigenvalue's share of their sum: the
// principal components, and the eigenvalue table of the factor analysis.
#pragma once

#include <vector>

#include "core/row_matrix.h"

namespace velquor {

struct eigen_summary {
    std::vector<double> eigenvalues;  // largest first
    std::vector<double> proportion;   // eigenvalue / sum of all eigenvalues
    std::vector<double> cumulative;   // (first k eigenvalues) / sum
    row_matrix eigenvectors;          // column k: the unit eigenvector of eigenvalue k
};

// S must be symmetric ("The matrix must be symmetric", from the decomposition).
eigen_summary summarise_eigen(const row_matrix& S);

}  // namespace velquor
