// Equal-width bins between two boundaries; the first and last bins take everything beyond.
#pragma once

#include <vector>

namespace velquor {

// One entry per bin in each field.
struct equal_width_binning {
    std::vector<double> lower_edges, upper_edges, mid_points;
    std::vector<int> counts;
    std::vector<double> fractions;
};

// numBins at least 1.
equal_width_binning equal_width_bins(double lower, double upper, int numBins, const std::vector<double>& values);

}  // namespace velquor
