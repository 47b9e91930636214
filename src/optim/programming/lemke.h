// The linear complementarity problem by Lemke's complementary pivoting, and the quadratic
// programmes solved through it. Codes: 1 solved, 0 no solution (ray termination).
//
// Tableau T (n rows, 2n + 2 columns), one row per equation w - M z - z0 1 = q: the identity,
// -M, the column of z0 (all -1) and the values of the basic variables. Variables 0..n-1 are w,
// n..2n-1 are z, 2n is z0.
#pragma once

#include <vector>

#include "core/row_matrix.h"

namespace velquor {

// The pivot cap of Lemke's method for an LCP of size n: far above the pivots a run that ends
// needs, so that only a cycling run reaches it.
int lcp_pivot_cap(int n);

// Finds z >= 0 with w = M z + q >= 0 and w.z = 0. On 1 z holds n values; on 0 it is untouched.
// More than pivot_cap pivots throws a failure text; pivots, when given, receives the count.
int lcp_solve(const row_matrix& M, const std::vector<double>& q, std::vector<double>& z, int pivot_cap,
              int* pivots = nullptr);
inline int lcp_solve(const row_matrix& M, const std::vector<double>& q, std::vector<double>& z) {
    return lcp_solve(M, q, z, lcp_pivot_cap(static_cast<int>(M.size())));
}
// The row that leaves when column c enters (the first row on ties), or -1.
int lcp_ratio_test(const row_matrix& T, int c);
// Pivot on row r and column c, in place.
void lcp_pivot(row_matrix& T, int r, int c);

// Minimises c.x + 0.5 x'Hx subject to A x >= b and x >= 0. On 1 x holds n values.
int qp_solve_lcp(const std::vector<double>& c, const row_matrix& H, const row_matrix& A, const std::vector<double>& b,
                 std::vector<double>& x, int* pivots = nullptr);
// Minimises c.x + 0.5 x'Hx over free x subject to A_k x = b_k for the first nEq rows and
// A_k x >= b_k for the others. On 1 x holds n values.
int quadratic_prog_solve(const std::vector<double>& c, const row_matrix& H, const row_matrix& A,
                         const std::vector<double>& b, int nEq, std::vector<double>& x, int* pivots = nullptr);

}  // namespace velquor
