/*
 * Turns cell numbers into 0-based column indexes. Each caller maps the number with its own
 * rounding, and to_column_index rejects anything outside the table before the integer cast. A list
 * throws the caller's message at its first bad number.
 */
#include "data/ranges/column_numbers.h"

#include <cmath>

#include "core/error.h"

namespace velquor {

bool to_column_index(double c, std::size_t width, std::size_t& column) {
    // The range test is negated so that NaN, which fails every comparison, is rejected too.
    if (!(c >= 0 && c < static_cast<double>(width))) return false;
    column = static_cast<std::size_t>(c);
    return true;
}

namespace {
template <typename ToIndex>
std::vector<std::size_t> column_indexes(const std::vector<double>& numbers, std::size_t width,
                                        const std::string& message, ToIndex to_index) {
    std::vector<std::size_t> columns(numbers.size());
    for (std::size_t k = 0; k < numbers.size(); ++k)
        if (!to_column_index(to_index(numbers[k]), width, columns[k])) throw velquor::error(message);
    return columns;
}
}  // namespace

std::vector<std::size_t> truncated_column_indexes(const std::vector<double>& numbers, std::size_t width,
                                                  const std::string& message) {
    // 2.7 gives 2 - 1 = 1, the second column; 0.5 gives 0 - 1 = -1 and throws.
    return column_indexes(numbers, width, message, [](double x) { return std::trunc(x) - 1; });
}

std::vector<std::size_t> lowered_column_indexes(const std::vector<double>& numbers, std::size_t width,
                                                const std::string& message) {
    // 0.5 gives trunc(-0.5) = -0, which passes as index 0, where truncated_column_indexes would
    // throw.
    return column_indexes(numbers, width, message, [](double x) { return std::trunc(x - 1); });
}

std::vector<std::size_t> kept_columns(const std::vector<double>& indicators, std::size_t width) {
    if (indicators.size() > width)
        throw velquor::error("Indicator for subsetting has more variables than subsetting data set");
    std::vector<std::size_t> kept;
    for (std::size_t j = 0; j < indicators.size(); ++j)
        if (indicators[j] > 0) kept.push_back(j);
    return kept;
}

}  // namespace velquor
