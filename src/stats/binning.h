// Equal-width bins between two boundaries; the first and last bins take everything beyond.
#pragma once

#include <vector>

namespace velquor {

// numBins at least 1; the five outputs are replaced, one entry per bin.
void equal_width_bins(double lower, double upper, int numBins, const std::vector<double>& values,
                      std::vector<double>& lower_edges, std::vector<double>& upper_edges,
                      std::vector<double>& mid_points, std::vector<int>& counts, std::vector<double>& fractions);

}  // namespace velquor
