#include "timeseries/diagnostics/mann_kendall.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "numeric/special_functions.h"

namespace velquor {

namespace {

// Sorts a[0 .. n) ascending through the buffer and returns the number of pairs i < j with
// a_i > a_j (strictly: equal values are no inversion). Bottom-up, so no recursion depth.
std::int64_t sort_counting_inversions(std::vector<double>& a) {
    const std::size_t n = a.size();
    std::vector<double> buffer(n);
    std::int64_t inversions = 0;
    double* from = a.data();
    double* to = buffer.data();
    for (std::size_t width = 1; width < n; width *= 2) {
        for (std::size_t lo = 0; lo < n; lo += 2 * width) {
            const std::size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
            std::size_t i = lo, j = mid, k = lo;
            while (i < mid && j < hi) {
                if (from[j] < from[i]) {
                    // Every value left in the first run is above from[j].
                    inversions += static_cast<std::int64_t>(mid - i);
                    to[k++] = from[j++];
                } else {
                    to[k++] = from[i++];
                }
            }
            while (i < mid) to[k++] = from[i++];
            while (j < hi) to[k++] = from[j++];
        }
        std::swap(from, to);
    }
    if (from != a.data()) a.assign(from, from + n);
    return inversions;
}

// n (n - 1) / 2 for a count that fits a 64-bit product.
std::int64_t pairs_of(std::int64_t n) { return n * (n - 1) / 2; }

// What S and the tie correction need from one sort: S itself, and the sizes of the groups of
// equal values (NaNs, which count as equal to each other, form one group). The groups are those
// count_numeric_levels would give, without its table of one row per level.
struct order_counts {
    double s = 0.0;
    std::vector<std::int64_t> tie_groups;  // sizes above 1 only
};

order_counts count_order(const std::vector<double>& x) {
    std::vector<double> a;
    a.reserve(x.size());
    for (double v : x)
        if (!std::isnan(v)) a.push_back(v);
    order_counts c;
    const std::int64_t nan_count = static_cast<std::int64_t>(x.size() - a.size());
    if (nan_count > 1) c.tie_groups.push_back(nan_count);
    const std::int64_t inversions = sort_counting_inversions(a);
    std::int64_t tied = 0;
    for (std::size_t i = 0; i < a.size();) {
        std::size_t j = i + 1;
        while (j < a.size() && a[j] == a[i]) ++j;
        const auto size = static_cast<std::int64_t>(j - i);
        if (size > 1) {
            c.tie_groups.push_back(size);
            tied += pairs_of(size);
        }
        i = j;
    }
    // Pairs among the numbers are ascending, tied or inverted; NaN takes part in no pair.
    c.s = static_cast<double>(pairs_of(static_cast<std::int64_t>(a.size())) - tied - 2 * inversions);
    return c;
}

}  // namespace

double mann_kendall_s(const std::vector<double>& x) { return count_order(x).s; }

mann_kendall_result mann_kendall_test(const std::vector<double>& x) {
    const order_counts counts = count_order(x);
    mann_kendall_result r;
    r.s = counts.s;
    double tie_variance = 0.0, tie_pairs = 0.0;
    for (const std::int64_t size : counts.tie_groups) {
        const double t = static_cast<double>(size);
        tie_variance += t * (t - 1.0) * (2.0 * t + 5.0);
        tie_pairs += t * (t - 1.0) / 2.0;
    }
    const double n = static_cast<double>(x.size());
    r.variance = (n * (n - 1.0) * (2.0 * n + 5.0) - tie_variance) / 18.0;
    const double pairs = n * (n - 1.0) / 2.0;
    r.d = std::sqrt(pairs * (pairs - tie_pairs));
    r.tau = r.s / r.d;
    if (r.s > 0.0) r.z = (r.s - 1.0) / std::sqrt(r.variance);
    else if (r.s < 0.0) r.z = (r.s + 1.0) / std::sqrt(r.variance);
    r.p_value = 2.0 * (1.0 - normal_cdf_cheb(std::fabs(r.z)));
    return r;
}

}  // namespace velquor
