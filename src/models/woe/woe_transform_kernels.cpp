/*
 * Maps predictor values to the value of their bin in a weight-of-evidence bin table. Continuous
 * values are placed by bisection over the ascending upper bounds. Categorical texts go through a
 * hashed lookup from level text to the value of the first bin row covering that level's index. The
 * public wrappers only choose the table column and the fallback used for unknown texts.
 */
#include "models/woe/woe_transform_kernels.h"

#include <string_view>
#include <unordered_map>

namespace velquor {

namespace {

// The table's last row is the total row, so bins excludes it. An empty table leaves every output
// at 0, absent values included.
void transform_xcont(const row_matrix& table, double missingValue, const std::vector<double>& values,
                     const std::vector<bool>& present, std::size_t column, std::vector<double>& output) {
    const std::size_t n = values.size();
    output.assign(n, 0.0);
    if (table.empty()) return;
    const std::size_t bins = table.size() - 1;
    for (std::size_t r = 0; r < n; ++r) {
        if (!present[r]) {
            output[r] = missingValue;
            continue;
        }
        const double x = values[r];
        std::size_t k = 0;
        // With fewer than two bins k stays 0, which is the total row when that is the only row.
        if (bins >= 2) {
            // Bounds ascend, so the first bound at least x is found by bisection.
            if (x > table[bins - 2][1]) {
                k = bins - 1;
            } else {
                // The search covers bounds 0 to bins-2 only, since larger values already went to
                // the last bin. For example, with bounds 10 and 20 and three bins: x=15 gives k=1,
                // x=10 gives k=0, and x=25 gives k=2.
                std::size_t low = 0, high = bins - 2;
                while (low < high) {
                    const std::size_t mid = low + (high - low) / 2;
                    if (table[mid][1] >= x) high = mid;
                    else low = mid + 1;
                }
                k = low;
            }
        }
        output[r] = table[k][column];
    }
}

// value(r) gives observation r's text; n observations.
template <typename Value>
void transform_xcat(const std::vector<std::string>& levels, const row_matrix& table, std::size_t n, Value value,
                    std::size_t column, double unknown, std::vector<double>& output) {
    output.assign(n, unknown);
    // The value of each level through the first row whose last index reaches it; levels are
    // distinct, so a hashed look-up finds the same level as a search from the front.
    std::vector<double> level_value(levels.size(), unknown);
    std::size_t row = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        while (row < table.size() && !(table[row][1] >= static_cast<double>(i))) ++row;
        if (row < table.size()) level_value[i] = table[row][column];
    }
    std::unordered_map<std::string_view, std::size_t> index;
    index.reserve(levels.size());
    // try_emplace keeps the first index for a repeated text. The views point into levels, which
    // outlives the map.
    for (std::size_t i = 0; i < levels.size(); ++i) index.try_emplace(levels[i], i);
    for (std::size_t r = 0; r < n; ++r) {
        const auto found = index.find(value(r));
        if (found != index.end()) output[r] = level_value[found->second];
    }
}

// The total row's value 4, the mean of y, used for texts that match no level; an empty table gives
// 0.
double overall_mean(const row_matrix& table) { return table.empty() ? 0.0 : table.back()[4]; }

}  // namespace

void woe_transform_xcat_column(const std::vector<std::string>& levels, const row_matrix& table, bool binary,
                               const string_matrix& rows, std::size_t j, std::vector<double>& output) {
    const auto value = [&](std::size_t r) -> std::string_view { return rows[r][j]; };
    if (binary) transform_xcat(levels, table, rows.size(), value, 9, 0.0, output);
    else transform_xcat(levels, table, rows.size(), value, 4, overall_mean(table), output);
}

void woe_transform_xcont_ybin(const row_matrix& table, double missingValue, const std::vector<double>& values,
                              const std::vector<bool>& present, std::vector<double>& output) {
    transform_xcont(table, missingValue, values, present, 9, output);
}

void woe_transform_xcont_ycont(const row_matrix& table, double missingValue, const std::vector<double>& values,
                               const std::vector<bool>& present, std::vector<double>& output) {
    transform_xcont(table, missingValue, values, present, 4, output);
}

void woe_transform_xcat_ybin(const std::vector<std::string>& levels, const row_matrix& table,
                             const std::vector<std::string>& values, std::vector<double>& output) {
    transform_xcat(levels, table, values.size(), [&](std::size_t r) -> std::string_view { return values[r]; }, 9,
                   0.0, output);
}

void woe_transform_xcat_ycont(const std::vector<std::string>& levels, const row_matrix& table,
                              const std::vector<std::string>& values, std::vector<double>& output) {
    transform_xcat(levels, table, values.size(), [&](std::size_t r) -> std::string_view { return values[r]; }, 4,
                   overall_mean(table), output);
}

}  // namespace velquor
