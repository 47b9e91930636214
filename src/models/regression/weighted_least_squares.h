// The least-squares engine: weighted, optionally ridge, on the correlation scale, solved by the
// sweep operator. Used by the linear and polynomial regressions, the local-regression smoother,
// forward selection and partial least squares.
#pragma once

#include <vector>

#include "core/row_matrix.h"
#include "stats/correlation_select.h"

namespace velquor {

// The standardised cross products of x (p = length of the first row) with itself and with y,
// and the moments (sum_weights, x_means, x_stds, y_mean, y_std) they were standardised with.
struct cross_products : weighted_moments {
    int n = 0;
    row_matrix R;
    std::vector<double> r;
};

// n rows of x, y and w. Gives the record count n, the sum of weights, the standardised cross
// products R (p x p, the weighted correlation matrix where the spread is above 1e-8; a smaller
// spread standardises with 1) and r (with y), both clamped to [-1, 1], the weighted means and
// the weighted standard deviations (divisor the sum of weights, as computed). Unequal sizes:
// "Data matrix is not conformable".
cross_products weighted_cross_products(const row_matrix& x, const std::vector<double>& y,
                                       const std::vector<double>& w);

// The coefficients of a fit in the units of the data: p + 1 entries, the slopes in column order
// and the intercept last.
struct linear_reg_coefficients {
    double r_square = 0.0;
    std::vector<double> estimates, std_errors, t_values, p_values;
};

// A fit together with the moments it was standardised with.
struct linear_reg_fit : linear_reg_coefficients, weighted_moments {};

// lambda: empty, or one ridge constant per column, added to the diagonal of R. The p values are
// two-sided. The error degrees of freedom are n - p - 1 over all rows (zero weights count),
// 1 when that is below 2. Failures: "Data matrix is not conformable", "ridge lambda vector size
// does not match the size of x", and the sweep's "Pivot singular in matrix sweep function.
// Matrix is singular.".
linear_reg_fit fit_linear_reg(const row_matrix& x, const std::vector<double>& y, const std::vector<double>& w,
                              const std::vector<double>& lambda);

// fit_linear_reg after its weighted_cross_products, for callers that form R, r and the moments
// themselves (as weighted_cross_products does); R gets the ridge constants added.
linear_reg_coefficients fit_linear_reg_on_cross_products(int n, row_matrix& R, const std::vector<double>& r,
                                                         const std::vector<double>& lambda,
                                                         const std::vector<double>& x_means,
                                                         const std::vector<double>& x_stds, double y_mean,
                                                         double y_std);

// The standardised solution of a sweep: the clamped R-square, the coefficients, their standard
// errors, t and p values (a standard error of exactly 0 gives t 0 and p 0), and the p x p
// inverse block of the swept matrix.
struct sweep_solution {
    double r_square = 0.0;
    std::vector<double> beta, std_errors, t_values, p_values;
    row_matrix inverse;
};

// Sweeps [R r; r' y_variance] on the pivots 0 .. p-1.
sweep_solution solve_reg_by_sweep(int n, const row_matrix& R, const std::vector<double>& r, double y_variance);

// n - p - 1, or 1 when that is below 2.
double error_degrees_of_freedom(int n, int p);

}  // namespace velquor
