// Principal factors from an eigen decomposition: the loadings of the first m factors, their
// communalities, the rotated loadings and the variance each rotated factor explains.
#pragma once

#include <cstddef>
#include <vector>

#include "core/row_matrix.h"
#include "multivariate/pca/principal_components.h"

namespace velquor {

struct factor_solution {
    row_matrix loadings;             // L, p x m: sqrt(eigenvalue j) x eigenvector j
    std::vector<double> communality; // h_i: the sum of squares of row i of L
    row_matrix rotation;             // R, m x m
    row_matrix rotated;              // B = L R, p x m
    std::vector<double> explained;   // e_j: the sum of squares of column j of B
    double explained_total = 0.0;    // E: the sum of the e_j
};

// 1 <= m <= p. A negative eigenvalue among the first m has no real loading: it throws
// "numFactors must not exceed the number of non-negative eigenvalues". A variable whose
// communality is 0 keeps a zero row in the normalised loadings (it has no direction to rotate).
factor_solution extract_factors(const eigen_summary& eigen, std::size_t m, double gamma);

// The whole factor analysis of S (p x p) with 1 <= m <= p factors, rotated with gamma 1.
struct factor_analysis_solution {
    double total_variance = 0.0;  // T: the trace of S
    eigen_summary eigen;
    factor_solution factors;
};
factor_analysis_solution analyse_factors(const row_matrix& S, std::size_t m);

}  // namespace velquor
