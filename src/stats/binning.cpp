/*
 * Counts values into equal-width bins in one pass, then derives each bin's edges, midpoint and
 * share of all values from its index alone.
 */
#include "stats/binning.h"

namespace velquor {

equal_width_binning equal_width_bins(double lower, double upper, int numBins, const std::vector<double>& values) {
    equal_width_binning out;
    std::vector<double>& lower_edges = out.lower_edges;
    std::vector<double>& upper_edges = out.upper_edges;
    std::vector<double>& mid_points = out.mid_points;
    std::vector<int>& counts = out.counts;
    std::vector<double>& fractions = out.fractions;
    const std::size_t bins = static_cast<std::size_t>(numBins);
    lower_edges.assign(bins, 0.0);
    upper_edges.assign(bins, 0.0);
    mid_points.assign(bins, 0.0);
    counts.assign(bins, 0);
    fractions.assign(bins, 0.0);
    const double width = (upper - lower) / numBins;
    const double last = static_cast<double>(numBins - 1);
    for (double x : values) {
        const double q = (x - lower) / width;
        std::size_t bin = 0;  // 0-based; below 0 and NaN go to the first bin
        // With lower 0, upper 10 and 5 bins the width is 2: x = 3 gives q = 1.5 and bin 1, x = 10
        // or more gives bin 4, and x = -1 stays in bin 0.
        if (q >= last)
            bin = bins - 1;
        else if (q > 0.0)
            bin = static_cast<std::size_t>(q);
        ++counts[bin];
    }
    const double n = static_cast<double>(values.size());
    for (std::size_t b = 0; b < bins; ++b) {
        lower_edges[b] = lower + static_cast<double>(b) * width;
        upper_edges[b] = lower + static_cast<double>(b + 1) * width;
        mid_points[b] = (lower_edges[b] + upper_edges[b]) * 0.5;
        // With no values n is 0, so every fraction is 0/0, a NaN.
        fractions[b] = counts[b] / n;
    }
    return out;
}

}  // namespace velquor
