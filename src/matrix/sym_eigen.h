// Eigenvalues and eigenvectors of a real symmetric matrix: Householder tridiagonalisation with the
// transformation accumulated, then implicit QL with shifts; pairs ordered by descending eigenvalue.
#pragma once

#include <vector>

#include "core/row_matrix.h"

namespace velquor {

class matrix_c;

// matrix: n x n; only the lower triangle and the diagonal enter the decomposition, the upper
// triangle only the symmetry test ("The matrix must be symmetric" when an off-diagonal pair differs
// by more than 2.220446049250313e-16). eigenvalues: n values, largest first (equal values in row
// order); eigenvectors: column j is the unit eigenvector of eigenvalue j, signs as the algorithm
// leaves them. Outputs are written only on success. "Too many iterations in tqli" after 30
// iterations for one eigenvalue.
void symmetric_eigen(const row_matrix& matrix, std::vector<double>& eigenvalues, row_matrix& eigenvectors);

// The symmetry test of symmetric_eigen on its own, so that a caller can run it before other checks.
void require_symmetric(const row_matrix& matrix);

// The same on matrix_c values; eigenvalues becomes an n x 1 column.
void symmetric_eigen_c(const matrix_c& matrix, matrix_c& eigenvalues, matrix_c& eigenvectors);

// 1-based work arrays. a (n x n) is replaced by the accumulated orthogonal transformation; d gets
// the diagonal and e[2..n] the sub-diagonal of the tridiagonal form (e[1] = 0).
void householder_tridiagonalize(double** a, int n, double* d, double* e);

// d: diagonal in, eigenvalues (unordered) out; e: sub-diagonal in e[2..n], destroyed; z: the
// transformation in, eigenvectors in its columns out (column k belongs to d[k]).
void tqli(double* d, double* e, int n, double** z);

}  // namespace velquor
