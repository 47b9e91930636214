// Eigenvalues and eigenvectors of a square real matrix that need not be symmetric: balancing,
// reduction to Hessenberg form by stabilised elementary similarity transformations, Francis
// double-shift QR with back-substitution, unbalancing and normalisation. Failures are statuses,
// never exceptions.
#pragma once

#include <vector>

#include "core/row_matrix.h"

namespace velquor {

// matrix: n rows, the first n entries of each read. real_parts, imag_parts (n each) and
// eigenvectors (n x n) are zeros until success fills them. Eigenvalues are unsorted; a complex
// pair stands at positions k, k+1 with imag_parts[k] > 0, columns k and k+1 holding the real and
// imaginary parts of the eigenvector of re[k] + i im[k]. Every eigenvector is scaled to a largest
// component of 1. Returns 0 on success and 1 on any failure (empty or non-square matrix,
// no memory, no convergence, an all-zero matrix of order 2 or more).
int general_eigen(const row_matrix& matrix, std::vector<double>& real_parts, std::vector<double>& imag_parts,
                  row_matrix& eigenvectors);

// The solver on 0-based row-pointer arrays; mat is destroyed. Status: 0 success; 1 bad arguments;
// 2 no memory for the balancing record; 400 + k no convergence at position k; 499 an all-zero
// quasi-triangular matrix.
int general_eigen_solve(int n, double** mat, double** eivec, double* wr, double* wi, int* cnt);

// The steps, in the order the solver runs them.
int balance_matrix(int n, double** mat, double* scal, int& low, int& high);
int reduce_to_hessenberg(int n, int low, int high, double** mat, int* perm);
int accumulate_hessenberg_transform(int n, int low, int high, double** mat, const int* perm, double** eivec);
// Returns 0, the position at which 50 iterations did not converge, or 99 when the back-substitution
// found an all-zero matrix.
int hessenberg_qr(int n, int low, int high, double** mat, double* wr, double* wi, double** eivec, int* cnt);
int back_substitute_eigenvectors(int n, int low, int high, double** h, const double* wr, const double* wi,
                                 double** eivec);
int unbalance_eigenvectors(int n, int low, int high, const double* scal, double** eivec);
int normalize_eigenvectors(int n, double** eivec, const double* wi);

// |a + ib| without overflow.
double complex_abs(double a, double b);
// (ar + i ai) / (br + i bi) by Smith's method into cr, ci; returns 1 and writes nothing when the
// divisor is 0.
int complex_div(double ar, double ai, double br, double bi, double& cr, double& ci);

}  // namespace velquor
