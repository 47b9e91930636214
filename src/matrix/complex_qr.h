// QR decomposition A = Q R of a square complex matrix by complex Householder reflections with
// column scaling. R(k, k) points opposite to the pivot of step k (the negative real -||x|| when
// the scaled pivot is zero within 2.220446049250313e-16).
#pragma once

#include <complex>
#include <vector>

#include "matrix/complex_matrix.h"

namespace velquor {

// a (n x n) is reduced in place: above the diagonal R, in column k from row k down u_k
// (k < n - 1); c[k] the normaliser of H_k = I - u_k u_k^H / c_k, d the diagonal of R. c and d
// are resized to n and zeroed first.
void complex_qr_core(complex_row_matrix& a, std::vector<double>& c, std::vector<std::complex<double>>& d);

// Q (unitary) and R (upper triangular, exact zeros below the diagonal) of Ar + i Ai, both n x n.
void complex_qr(const row_matrix& Ar, const row_matrix& Ai, row_matrix& Qr, row_matrix& Qi, row_matrix& Rr,
                row_matrix& Ri);

}  // namespace velquor
