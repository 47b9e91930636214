/*
 * Computes order-statistic percentiles per group, and splits a value column into groups by label
 * level. Each label is mapped to its level index and the groups are filled in row order.
 */
#include "stats/percentiles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

namespace velquor {

void percentiles_of(const std::vector<std::vector<double>>& groups, const std::vector<double>& probabilities,
                    row_matrix& result) {
    result.assign(groups.size(), std::vector<double>(probabilities.size(), 0.0));
    std::vector<double> s;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // An empty group keeps its row of zeros.
        if (groups[g].empty()) continue;
        s = groups[g];
        // NaN sorts after every number, so the lower positions read numbers first.
        std::sort(s.begin(), s.end(), [](double a, double b) { return a < b || (!std::isnan(a) && std::isnan(b)); });
        const std::int64_t n = static_cast<std::int64_t>(s.size());
        for (std::size_t k = 0; k < probabilities.size(); ++k) {
            // The product stays a double and is clamped before it becomes an index, in 64 bits.
            const double product = static_cast<double>(n) * probabilities[k];
            std::int64_t position = 0;
            // Example: n = 10 and p = 0.25 give 2.5, truncated to position 2, the third smallest.
            // p = 1 gives 10, clamped to 9, the largest.
            if (product >= static_cast<double>(n - 1))
                position = n - 1;
            else if (product > 0.0)
                position = static_cast<std::int64_t>(product);
            result[g][k] = s[static_cast<std::size_t>(position)];
        }
    }
}

label_groups group_by_labels(const std::vector<double>& x, const std::vector<std::string>& labels) {
    label_groups out;
    out.levels = count_label_levels(labels);
    const label_levels& l = out.levels;
    std::vector<std::size_t> group_of(labels.size());
    if (l.numeric) {
        std::map<double, std::size_t> index;
        for (std::size_t k = 0; k < l.numeric_levels.size(); ++k) index.emplace(l.numeric_levels[k], k);
        for (std::size_t i = 0; i < labels.size(); ++i) group_of[i] = index.find(l.numbers[i])->second;
    } else {
        std::map<std::string, std::size_t> index;
        for (std::size_t k = 0; k < l.text_levels.size(); ++k) index.emplace(l.text_levels[k], k);
        for (std::size_t i = 0; i < labels.size(); ++i) group_of[i] = index.find(labels[i])->second;
    }
    out.groups.resize(l.table.size());
    // Column 0 of each level's table row is taken as its count and used to reserve that group's
    // size.
    for (std::size_t k = 0; k < l.table.size(); ++k) out.groups[k].reserve(static_cast<std::size_t>(l.table[k][0]));
    for (std::size_t i = 0; i < x.size(); ++i) out.groups[group_of[i]].push_back(x[i]);
    return out;
}

}  // namespace velquor
