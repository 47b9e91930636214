/*
 * Computes one row of 30 figures per variable. fill_row makes two passes over the values for sum,
 * mean and squared deviations, then sorts a copy to read the extremes, eleven percentiles and the
 * five smallest and largest values. univariate_stats makes one row per variable and pairs it with
 * missing[v], so missing needs an entry for every variable.
 */
#include "stats/univariate_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace velquor {

namespace {

// Percentile positions as numerator / denominator of n, in 64 bits: 99 n overflows 32 bits
// from about 21.7 million values on.
constexpr std::int64_t percentile_fractions[][2] = {{1, 100}, {1, 40},  {5, 100},  {10, 100}, {25, 100}, {50, 100},
                                                    {75, 100}, {90, 100}, {95, 100}, {39, 40},  {99, 100}};

void fill_row(const std::vector<double>& values, int missing, std::vector<double>& row) {
    row.assign(30, 0.0);
    row[0] = missing;
    const std::int64_t n = static_cast<std::int64_t>(values.size());
    if (n == 0) return;
    double sum = 0.0;
    for (double x : values) sum += x;
    const double count = static_cast<double>(n), mean = sum / count;
    double ss = 0.0;
    for (double x : values) ss += (x - mean) * (x - mean);
    std::vector<double> s(values);
    // NaN sorts after every number, so it lands in the maximum and the top percentiles.
    std::sort(s.begin(), s.end(), [](double a, double b) { return a < b || (!std::isnan(a) && std::isnan(b)); });
    auto at = [&s](std::int64_t k) { return s[static_cast<std::size_t>(k)]; };
    row[1] = count;
    row[2] = sum;
    row[3] = mean;
    row[4] = n == 1 ? 0.0 : std::sqrt(count / (count - 1.0)) * std::sqrt(ss / count);
    row[5] = row[7] = at(0);
    row[6] = row[19] = at(n - 1);
    // The index num * n / den truncates. With n = 10, the median reads s[5], the sixth smallest
    // value.
    for (int p = 0; p < 11; ++p) row[8 + p] = at(percentile_fractions[p][0] * n / percentile_fractions[p][1]);
    for (std::int64_t k = 0; k < 5; ++k) {
        // With fewer than five values the ends repeat. For n = 3, rows 20 to 24 are s0, s1, s2,
        // s2, s2 and rows 25 to 29 are s0, s0, s0, s1, s2.
        row[20 + k] = at(std::min(k, n - 1));
        row[25 + k] = at(std::max(n - 5 + k, std::int64_t{0}));
    }
}

}  // namespace

void univariate_stats(const std::vector<std::vector<double>>& values, const std::vector<int>& missing,
                      row_matrix& stats) {
    stats.assign(values.size(), {});
    for (std::size_t v = 0; v < values.size(); ++v) fill_row(values[v], missing[v], stats[v]);
}
}  // namespace velquor
