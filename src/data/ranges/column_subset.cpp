/*
 * Keeps the positions whose indicator is above 0. A NaN indicator is dropped, and more indicators
 * than table columns throw.
 */
#include "data/ranges/column_subset.h"

#include "core/error.h"

namespace velquor {

std::vector<std::size_t> kept_columns(const std::vector<double>& indicators, std::size_t width) {
    if (indicators.size() > width)
        throw velquor::error("Indicator for subsetting has more variables than subsetting data set");
    std::vector<std::size_t> kept;
    for (std::size_t j = 0; j < indicators.size(); ++j)
        if (indicators[j] > 0) kept.push_back(j);
    return kept;
}

}  // namespace velquor
