// Covariance and correlation of the columns of a data matrix, and Minkowski distances between
// its rows. Plain kernels for the matrix worksheet functions and for the multivariate analyses.
#pragma once

#include <vector>

#include "core/row_matrix.h"

namespace velquor {

// The power that marks the Chebyshev (maximum) distance: the largest 32-bit signed integer.
constexpr double k_chebyshev_power = 2147483647.0;

// p x p covariances of X's p columns (n >= 1 rows), means and sums divided by n (not n - 1);
// exactly symmetric.
row_matrix covariance_matrix(const row_matrix& X);

// p x p correlations: diagonal exactly 1; a column whose variance is zero within
// 2.220446049250313e-16 correlates 0 with every other column. Exactly symmetric.
row_matrix correlation_matrix(const row_matrix& X);

// The conversions between a covariance matrix S, a correlation matrix R and standard deviations s,
// all n x n over S's or R's n rows: S[i][j] / sqrt S[i][i] / sqrt S[j][j] (0 where either
// variance is zero within 2.220446049250313e-16), (s[i] R[i][j]) s[j], and sqrt S[i][i].
row_matrix correlation_from_covariance(const row_matrix& S);
row_matrix covariance_from_correlation(const row_matrix& R, const std::vector<double>& s);
std::vector<double> deviations_from_covariance(const row_matrix& S);

// n x n distances between X's rows: (sum |x_ik - x_jk|^r)^(1/r) for a power r >= 1, formed on the
// differences scaled by their largest so that huge values do not overflow; the largest
// difference itself for r = k_chebyshev_power. Exactly symmetric with a zero diagonal.
row_matrix distance_matrix(const row_matrix& X, double r);

}  // namespace velquor
