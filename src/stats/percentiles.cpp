#include "stats/percentiles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace velquor {

void percentiles_of(const std::vector<std::vector<double>>& groups, const std::vector<double>& probabilities,
                    row_matrix& result) {
    result.assign(groups.size(), std::vector<double>(probabilities.size(), 0.0));
    std::vector<double> s;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (groups[g].empty()) continue;
        s = groups[g];
        std::sort(s.begin(), s.end(), [](double a, double b) { return a < b || (!std::isnan(a) && std::isnan(b)); });
        const std::int64_t n = static_cast<std::int64_t>(s.size());
        for (std::size_t k = 0; k < probabilities.size(); ++k) {
            // The product stays a double and is clamped before it becomes an index, in 64 bits.
            const double product = static_cast<double>(n) * probabilities[k];
            std::int64_t position = 0;
            if (product >= static_cast<double>(n - 1))
                position = n - 1;
            else if (product > 0.0)
                position = static_cast<std::int64_t>(product);
            result[g][k] = s[static_cast<std::size_t>(position)];
        }
    }
}

}  // namespace velquor
