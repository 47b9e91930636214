// Small pieces shared by the singular value and symmetric eigen decompositions.
#pragma once

#include <vector>

namespace velquor {

// sqrt(a^2 + b^2) without overflow: p sqrt(1 + (q/p)^2) with p the larger of |a| and |b|, q the
// smaller; 0 when both are 0.
double safe_hypot(double a, double b);

// Positions 1..n of a 1-based array ordered by value, largest first; equal values keep their
// index order and NaN goes last. Returned 0-based (position k as k - 1).
std::vector<int> descending_order(const double* values_from_1, int n);

}  // namespace velquor
