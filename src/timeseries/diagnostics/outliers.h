// Outlier flags of a plain series against a band of mean +- numStdDev standard deviations of
// the most recent regular points.
#pragma once

#include <vector>

namespace velquor {

// One flag per value: 1 regular, 0 outlier. The first numPoints values are regular; each later
// value is regular when strictly inside the band of the last numPoints regular values (mean and
// divisor-n standard deviation). Outliers never enter a later band. numPoints >= 2.
std::vector<int> outlier_flags(const std::vector<double>& x, int numPoints, double numStdDev);

}  // namespace velquor
