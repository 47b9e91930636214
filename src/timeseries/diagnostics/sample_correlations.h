// Sample autocorrelations, partial autocorrelations (Durbin-Levinson) and cross-correlations of
// plain series. No argument is checked: the worksheet functions keep every lag within the series.
#pragma once

#include <vector>

namespace velquor {

// r_0 ... r_maxLag with r_k = c_k / c_0, c_k the sum of the n - k lagged products of deviations
// from the mean (the divisor-n estimator), and r_0 exactly 1. 0 <= maxLag <= n - 1.
std::vector<double> sample_acf(const std::vector<double>& x, int maxLag);

// 0, phi_11, ..., phi_mm from r_0 ... r_m (r_0 is not read).
std::vector<double> pacf_from_acf(const std::vector<double>& r);

// One value per lag h = from ... to: the sum of (x_i - mx)(y_(i+h) - my) over the pairs that
// exist, divided by n sx sy (standard deviations with divisor n). A positive lag pairs each x
// with a later y. x and y have equal lengths; -(n - 1) <= from <= to <= n - 1.
std::vector<double> cross_correlations(const std::vector<double>& x, const std::vector<double>& y, int from, int to);

}  // namespace velquor
