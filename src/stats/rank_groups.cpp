/*
 * Maps values to equal-count groups. The values are sorted with their rows, each run of equal
 * values gets its mean 1-based position r, and the group is the truncation of numBins * r / (n +
 * 1). rank_into_groups appends the group to each row and rank_column_groups does so in place.
 * rank_numbers ranks only flagged rows and returns group + 1.
 */
#include "stats/rank_groups.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/error.h"

namespace velquor {

namespace {

// The row is kept so that groups can be written back in input order after the sort.
struct rank_record {
    double value;
    std::int64_t row;
};

}  // namespace

std::vector<int> rank_groups_of(const std::vector<double>& values, int numBins, int order) {
    if (numBins < 1) throw velquor::error("Input numBins must be a positive integer");
    const std::size_t n = values.size();
    std::vector<rank_record> records(n);
    for (std::size_t i = 0; i < n; ++i) records[i] = {values[i], static_cast<std::int64_t>(i)};
    // NaN last in both directions, so the comparison is a strict weak order.
    const bool ascending = order > 0;
    std::sort(records.begin(), records.end(), [ascending](const rank_record& a, const rank_record& b) {
        if (std::isnan(a.value)) return false;
        if (std::isnan(b.value)) return true;
        return ascending ? a.value < b.value : a.value > b.value;
    });

    std::vector<int> groups(n);
    const double bins = static_cast<double>(numBins), n1 = static_cast<double>(n) + 1.0;
    for (std::size_t s = 0; s < n;) {
        std::size_t e = s + 1;
        while (e < n && records[e].value == records[s].value) ++e;
        // Mean of the 1-based positions s + 1 to e.
        const double r = 0.5 * (static_cast<double>(s) + static_cast<double>(e) - 1.0) + 1.0;
        // Since r is at most n, the group stays below numBins. Example: n = 4 and numBins = 2 make
        // positions 1 to 4 give 0.4, 0.8, 1.2 and 1.6, so the groups are 0, 0, 1, 1. A tie at
        // positions 2 and 3 has r = 2.5, giving 1.0 and group 1 for both.
        const int group = static_cast<int>(bins * r / n1);
        for (std::size_t k = s; k < e; ++k) groups[static_cast<std::size_t>(records[k].row)] = group;
        s = e;
    }
    return groups;
}

void rank_into_groups(const row_matrix& input, int column, int numBins, int order, row_matrix& result) {
    if (input.empty()) throw velquor::error("Input data for ranking is empty");
    const std::size_t n = input.size(), m = input[0].size();
    if (column < 1 || static_cast<std::size_t>(column) > m) throw velquor::error("The ranking column is out of range");
    const std::size_t c = static_cast<std::size_t>(column - 1);
    std::vector<double> values(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Rows may differ in length, so each row is checked for the column.
        if (input[i].size() <= c) throw velquor::error("The ranking column is out of range");
        values[i] = input[i][c];
    }
    const std::vector<int> groups = rank_groups_of(values, numBins, order);

    row_matrix out(n);
    for (std::size_t i = 0; i < n; ++i) {
        out[i].reserve(input[i].size() + 1);
        out[i] = input[i];
        out[i].push_back(static_cast<double>(groups[i]));
    }
    result = std::move(out);
}

void rank_column_groups(row_matrix& matrix, int column, int numBins, int order) {
    row_matrix result;
    rank_into_groups(matrix, column, numBins, order, result);
    matrix = std::move(result);
}

std::vector<double> rank_numbers(const row_matrix& values, const std::vector<bool>& flags, int bins, int direction) {
    std::vector<double> ranked;
    ranked.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        if (flags[i]) ranked.push_back(values[i][0]);
    std::vector<double> numbers(values.size(), 0.0);
    if (ranked.empty()) return numbers;
    const std::vector<int> groups = rank_groups_of(ranked, bins, direction);
    std::size_t k = 0;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (flags[i]) numbers[i] = groups[k++] + 1.0;
    return numbers;
}

}  // namespace velquor
