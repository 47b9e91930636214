// Two-phase simplex on a dense 1-based tableau, maximising c.x over x >= 0.
//
// Tableau a (rows 1..m + 2, columns 1..n + 1): row 1 the objective (a[1][1] its constant,
// a[1][k+1] the coefficient of x_k); row i + 1 constraint i, a[i+1][1] = b_i and
// a[i+1][k+1] = -A_ik, the rows grouped "<=" (m1), ">=" (m2), "=" (m3); row m + 2 the phase-one
// objective, filled by simplx. Status: 0 optimum, 1 unbounded, -1 infeasible.
#pragma once

#include <vector>

#include "core/row_matrix.h"

namespace velquor {

// The pivot cap of each phase for m constraint rows and n columns: far above the pivots a
// problem that ends needs, so that only a cycling run reaches it.
int simplx_pivot_cap(int m, int n);

// Solves the grouped problem (A rows and b in the order "<=", ">=", "="; every b_i >= 0).
// x is resized to n zeros; objective is written only on status 0. pivots, when given, receives
// the number of exchanges made.
void linear_prog_solve(const std::vector<double>& c, const row_matrix& A, const std::vector<double>& b, int m1,
                       int m2, int m3, std::vector<double>& x, double& objective, int& status, int* pivots = nullptr);

// Solves the tableau in place. zero_var (1..n) and basic_var (1..m) tell which variable each
// column and row holds. More than pivot_cap exchanges in one phase throws a failure text.
// Returns the number of exchanges made in both phases.
int simplx(double** a, int m, int n, int m1, int m2, int m3, int& status, int* zero_var, int* basic_var,
            int pivot_cap);

// Ratio test for entering column kp over the rows listed in rows[1..nrows]: leaving row in ip
// (0 for none) and its ratio in q. Exact ties are settled column by column.
void simplx_find_pivot_row(double** a, int n, const int* rows, int nrows, int kp, int& ip, double& q);

// Exchange on row ip + 1 and column kp + 1, over rows 1..i1 + 1 and columns 1..k1 + 1, in place.
void simplx_pivot(double** a, int i1, int k1, int ip, int kp);

}  // namespace velquor
