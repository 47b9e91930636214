/*
 * Provides a hypotenuse computed from the larger magnitude and a stable largest-first index sort
 * over a 1-based array, for the decompositions.
 */
#include "matrix/decomposition_helpers.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace velquor {

double safe_hypot(double a, double b) {
    const double p = std::fabs(a);
    const double q = std::fabs(b);
    if (p > q) {
        const double ratio = q / p;
        return p * std::sqrt(1.0 + ratio * ratio);
    }
    // Reached only when p <= q, so q == 0 means both inputs are zero; returning here avoids 0 / 0.
    if (q == 0.0) return 0.0;
    const double ratio = p / q;
    return q * std::sqrt(1.0 + ratio * ratio);
}

std::vector<int> descending_order(const double* values_from_1, int n) {
    // A negative or zero n gives an empty order.
    std::vector<int> order(n > 0 ? n : 0);
    std::iota(order.begin(), order.end(), 0);
    // A strict weak order even with NaN among the values: NaN after every number.
    auto before = [values_from_1](int x, int y) {
        // Index x is 0-based while the array is 1-based, hence the + 1.
        const double a = values_from_1[x + 1];
        const double b = values_from_1[y + 1];
        if (std::isnan(a)) return false;
        if (std::isnan(b)) return true;
        return a > b;
    };
    // The stable sort keeps equal values in increasing index order.
    std::stable_sort(order.begin(), order.end(), before);
    return order;
}

}  // namespace velquor
