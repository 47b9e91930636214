// One path of an ARMA recursion on normal innovations, started from rest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velquor {

// ar and ma are full recursion-form lists (differencing and seasonal factors folded in). With
// m = max(len ar, len ma) warm-up steps, m + n innovations e ~ N(0, sigma) drive
//   y(t) = e(t) + sum a_i y(t-i) + sum b_j e(t-j)   (terms before time 0 left out),
// the first m values are dropped and mean is added to the n kept ones.
std::vector<double> simulate_arma(std::size_t n, const std::vector<double>& ar, const std::vector<double>& ma,
                                  double mean, double sigma, std::uint32_t seed);

}  // namespace velquor
