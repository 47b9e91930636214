// Weighted correlations of x variables among themselves and with y, and the greedy removal of
// one member of every highly correlated pair.
#pragma once

#include <vector>

#include "core/row_matrix.h"

namespace velquor {

// corr: p x p, symmetric; ycorr: p. Moments about the weighted means (two passes), every
// entry clamped to [-1, 1]; a spread not above 1e-8 divides as 1. Unequal lengths throw
// "Input data matrices x, y, and w are not conformable".
void weighted_xy_correlations(const row_matrix& x, const std::vector<double>& y, const std::vector<double>& w,
                              row_matrix& corr, std::vector<double>& ycorr);

// The weighted moments behind those correlations: the sum of weights, the weighted means and
// the weighted standard deviations with the sum of weights as divisor (as computed, 0 included).
struct weighted_moments {
    double sum_weights = 0.0;
    std::vector<double> x_means, x_stds;
    double y_mean = 0.0, y_std = 0.0;
};
void weighted_xy_correlations(const row_matrix& x, const std::vector<double>& y, const std::vector<double>& w,
                              row_matrix& corr, std::vector<double>& ycorr, weighted_moments& moments);

// The last step of the above, for callers that sum the cross products themselves: corr (p x p,
// upper triangle used) and ycorr hold the weighted sums of products of the deviations from the
// weighted means, syy that of y; moments holds the sum of weights and the means. Fills the
// spreads, then turns corr (made symmetric) and ycorr into the clamped correlations.
void standardise_cross_products(double syy, row_matrix& corr, std::vector<double>& ycorr, weighted_moments& moments);

// Pairs (i, j, corr, ycorr i, ycorr j) with |corr| >= cut_off; of each pair the member less
// correlated with y is dropped, strongest winners first.
void select_by_correlation(const row_matrix& corr, const std::vector<double>& ycorr, double cut_off,
                           row_matrix& pairs, std::vector<int>& keep, std::vector<int>& drop);

}  // namespace velquor
