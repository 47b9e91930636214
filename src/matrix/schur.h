// Schur decomposition A = Q R Q^H of a square real or complex matrix, assembled from the
// eigenpairs: with A X = X D and X = Q R0 (complex QR), R = (R0 D) R0+. R is upper triangular
// with the eigenvalues on its diagonal in the eigen solver's order whenever X is invertible.
#pragma once

#include "core/row_matrix.h"

namespace velquor {

// Status 0 on success; otherwise the eigen solver's failure status (1) and the outputs untouched.
int schur_decompose(const row_matrix& A, row_matrix& Qr, row_matrix& Qi, row_matrix& Rr, row_matrix& Ri);

// The same for Ar + i Ai. A matrix with fewer than n independent eigenvectors (the complex eigen
// solver then keeps fewer than n eigenpairs) has no eigenvector basis: status 1.
int complex_schur_decompose(const row_matrix& Ar, const row_matrix& Ai, row_matrix& Qr, row_matrix& Qi,
                            row_matrix& Rr, row_matrix& Ri);

}  // namespace velquor
