// Summaries of plain vectors of numbers (callers drop missing values first).
#pragma once

#include <vector>

namespace velquor {

// Unbiased sample variance (divisor n - 1); NaN for fewer than two values.
double sample_variance(const std::vector<double>& values);

// Extremes, mean and population standard deviation (divisor n). An empty vector gives NaN in
// all four outputs.
void min_max_mean_std(const std::vector<double>& values, double& min, double& max, double& mean, double& std_dev);

// Per column: count, sum, extremes, mean and population standard deviation; an empty column
// gives zeros.
struct column_summaries {
    std::vector<int> counts;
    std::vector<double> sums, minima, maxima, means, std_devs;
};
column_summaries column_summary(const std::vector<std::vector<double>>& columns);

}  // namespace velquor
