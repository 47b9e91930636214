// The Mann-Kendall trend test of a plain series, time order being the order of the values.
#pragma once

#include <vector>

namespace velquor {

struct mann_kendall_result {
    double s = 0.0;         // sum over pairs i < j of sign(x_j - x_i)
    double variance = 0.0;  // Var(S) with the tie correction
    double d = 0.0;         // denominator of tau: sqrt(pairs * pairs not tied in x)
    double tau = 0.0;       // S / D, NaN when D is 0
    double z = 0.0;         // normal score with continuity correction 1; 0 when S is 0
    double p_value = 0.0;   // two-sided, by normal_cdf_cheb
};

// S, counted exactly in O(n log n): S = (pairs) - (tied pairs) - 2 (inversions), the inversions
// counted by a merge sort. NaN values take part in no pair (sign(NaN) counts 0).
double mann_kendall_s(const std::vector<double>& x);

// The whole test; the tie groups (distinct values with their counts) come from the same sort.
mann_kendall_result mann_kendall_test(const std::vector<double>& x);

}  // namespace velquor
