// The pairs (x_i, y_i) of two equally long vectors, reordered by x ascending (a NaN last; equal
// x in no particular order). Both lowess and the spline work on their points in this order.
#pragma once

#include <vector>

namespace velquor {

void sort_pairs_by_x(const std::vector<double>& x, const std::vector<double>& y, std::vector<double>& sorted_x,
                     std::vector<double>& sorted_y);

}  // namespace velquor
