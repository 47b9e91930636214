/*
 * Builds a Schur form from eigenpairs. Each entry point gets eigenvalues and eigenvectors from its
 * eigen solver. It packs them into a complex eigenvector matrix X and a diagonal eigenvalue matrix
 * D, keeping real and imaginary parts in separate matrices, and hands both to assemble. assemble
 * factors X = Q R0 by complex QR and forms R = R0 D R0+. A nonzero solver status is returned
 * before any output is written.
 */
#include "matrix/schur.h"

#include <vector>

#include "matrix/complex_eigen.h"
#include "matrix/complex_matrix.h"
#include "matrix/complex_qr.h"
#include "matrix/general_eigen.h"

namespace velquor {

namespace {

// Steps shared by both inputs, from the eigenvector matrix X and the eigenvalue matrix D.
void assemble(const row_matrix& Xr, const row_matrix& Xi, const row_matrix& Dr, const row_matrix& Di,
              row_matrix& Qr, row_matrix& Qi, row_matrix& Rr, row_matrix& Ri) {
    row_matrix R0r, R0i, R0pr, R0pi, Mr, Mi;
    complex_qr(Xr, Xi, Qr, Qi, R0r, R0i);
    complex_pseudo_inverse(R0r, R0i, R0pr, R0pi);
    complex_matrix_multiply(R0r, R0i, Dr, Di, Mr, Mi);
    complex_matrix_multiply(Mr, Mi, R0pr, R0pi, Rr, Ri);
    // Entries below the diagonal are set to exactly zero, dropping whatever rounding leaves there.
    for (std::size_t i = 0; i < Rr.size(); ++i)
        for (std::size_t j = 0; j < i; ++j) Rr[i][j] = Ri[i][j] = 0.0;
}

}  // namespace

int schur_decompose(const row_matrix& A, row_matrix& Qr, row_matrix& Qi, row_matrix& Rr, row_matrix& Ri) {
    std::vector<double> wr, wi;
    row_matrix V;
    const int status = general_eigen(A, wr, wi, V);
    if (status != 0) return status;
    const std::size_t n = A.size();
    row_matrix Xr(n, std::vector<double>(n, 0.0)), Xi = Xr, Dr = Xr, Di = Xr;
    for (std::size_t j = 0; j < n; ++j) {
        Dr[j][j] = wr[j];
        Di[j][j] = wi[j];
        for (std::size_t i = 0; i < n; ++i) {
            if (wi[j] == 0.0) {
                // Real eigenvalue: column j of V is the eigenvector, and Xi stays zero.
                Xr[i][j] = V[i][j];
            } else if (wi[j] > 0.0) {
                // A conjugate pair sits in V as real part in column j and imaginary part in column
                // j + 1. For a pair at 2 and 3, X column 2 is V[:,2] + i V[:,3].
                Xr[i][j] = V[i][j];
                Xi[i][j] = V[i][j + 1];
            } else {
                // Second member of the pair: the conjugate, so X column 3 is V[:,2] - i V[:,3].
                Xr[i][j] = V[i][j - 1];
                Xi[i][j] = -V[i][j];
            }
        }
    }
    assemble(Xr, Xi, Dr, Di, Qr, Qi, Rr, Ri);
    return 0;
}

int complex_schur_decompose(const row_matrix& Ar, const row_matrix& Ai, row_matrix& Qr, row_matrix& Qi,
                            row_matrix& Rr, row_matrix& Ri) {
    std::vector<double> er, ei;
    std::vector<row_matrix> vectors;
    const int status = complex_eigen(Ar, Ai, er, ei, vectors);
    if (status != 0) return status;
    const std::size_t n = Ar.size();
    if (vectors.size() < n) return 1;
    row_matrix Xr(n, std::vector<double>(n, 0.0)), Xi = Xr, Dr = Xr, Di = Xr;
    for (std::size_t j = 0; j < n; ++j) {
        Dr[j][j] = er[j];
        Di[j][j] = ei[j];
        for (std::size_t i = 0; i < n; ++i) {
            // vectors[j] is eigenvector j with entries stored as [real, imaginary] pairs; it
            // becomes column j of X.
            Xr[i][j] = vectors[j][i][0];
            Xi[i][j] = vectors[j][i][1];
        }
    }
    assemble(Xr, Xi, Dr, Di, Qr, Qi, Rr, Ri);
    return 0;
}

}  // namespace velquor
