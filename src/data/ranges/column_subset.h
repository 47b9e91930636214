// Which columns of a table an indicator list keeps.
#pragma once

#include <cstddef>
#include <vector>

namespace velquor {

// The 0-based columns j < indicators.size() whose indicator is above 0, in order; columns
// without an indicator are dropped. More indicators than `width` columns throws.
std::vector<std::size_t> kept_columns(const std::vector<double>& indicators, std::size_t width);

}  // namespace velquor
