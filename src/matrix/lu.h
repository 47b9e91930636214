// LU decomposition by Crout's method with implicit partial pivoting, and the determinant.
// The factorisation reports a singular matrix (a row without a non-zero entry)
// through its returned message, never by throwing; only allocation failures throw.
#pragma once

#include <string>
#include <vector>

#include "core/row_matrix.h"

namespace velquor {

// "Singular matrix in routine ludcmp", the message of a failed factorisation.
extern const char* const k_ludcmp_singular;

// a: 1-based n x n nr_array matrix, overwritten with the combined LU storage (U on and above the
// diagonal, L below it, unit diagonal implied); indx: 1-based int array of n entries, the row
// exchanged with row j at step j; d: the parity, +1 or -1. An exactly zero pivot becomes 1e-20.
// Returns "" or the singular message (a left unchanged then).
std::string ludcmp(double** a, int n, int* indx, double* d);

// ludcmp on the first n values of A's n rows, results 0-based: A overwritten with the combined
// storage (unchanged, d = 1, on the singular return), indx resized to n.
std::string lu_decompose(row_matrix& A, std::vector<int>& indx, double& d);

// The row permutation of lu_decompose's exchanges: perm[i] is the row of A that row i of P A
// holds, the exchanges indx applied in turn to 0, 1, ..., n - 1.
std::vector<std::size_t> lu_row_permutation(const std::vector<int>& indx);

// The determinant of a copy of A by lu_decompose: 0 for a singular return or when
// |det| <= max|A[i][j]| * 2.220446049250313e-14; no rows gives 1.
double determinant(const row_matrix& A);

}  // namespace velquor
