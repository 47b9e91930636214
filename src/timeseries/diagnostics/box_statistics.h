// Portmanteau statistics over the sample autocorrelations r_0 ... r_maxLag of a series of n
// values (r_0 is not read).
#pragma once

#include <cstddef>
#include <vector>

namespace velquor {

// n times the sum of r_k^2, k = 1 ... maxLag.
double box_pierce_statistic(const std::vector<double>& r, std::size_t n);
// n (n + 2) times the sum of r_k^2 / (n - k), each term divided on its own.
double ljung_box_statistic(const std::vector<double>& r, std::size_t n);

}  // namespace velquor
