// The Hodrick-Prescott trend: tau solves (I + lambda K'K) tau = x, K the second-difference
// matrix, by an L D L' elimination specialised to the five bands of that symmetric matrix.
#pragma once

#include <vector>

namespace velquor {

// Status codes of hodrick_prescott_trend.
enum hodrick_prescott_status : int {
    hp_success = 0,
    hp_empty_series = 1,
    hp_no_work_array = 2,  // the series is too long for the work arrays' int indices
    hp_zero_pivot = 3,     // a pivot is 0 or not finite (a lambda near the largest double)
};

// Sets trend and cycle to n values (first to n zeros) and returns a status above. One or two
// values are their own trend whatever lambda. lambda must be >= 0 (the caller checks).
int hodrick_prescott_trend(const std::vector<double>& x, double lambda, std::vector<double>& trend,
                           std::vector<double>& cycle);

}  // namespace velquor
