/*
 * Groups rows by the values of their class columns and accumulates, per analysis column, the
 * weighted count, sum, min, max, mean and standard deviation. summarize_by_class builds the
 * complete crossing in one ordered map. When every subset is wanted, it merges each complete group
 * into the map of each smaller type. The statistics stay raw until summary_row finishes each group
 * exactly once at output. The maps order their keys through compare_group_keys, which reads the
 * global groupKeyTypes, so that string must be set before anything is inserted.
 */
#include "stats/class_summary.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>

#include "core/error.h"
#include "data/key_order.h"

namespace velquor {

// Every map ordered by group_key_less reads this string, so a map built under one value must not
// be searched under another.
std::string groupKeyTypes;

const char* const too_many_class_columns = "Too many class variables: at most 16 are allowed";

// Walks the letters in order with separate cursors into the numeric and text keys, and decides at
// the first position whose order differs; equal keys give false, as std::map requires.
bool compare_group_keys(const keyRecord& x, const keyRecord& y) {
    std::size_t numeric = 0, text = 0;
    for (char letter : groupKeyTypes) {
        int r;
        if (letter == 'N' || letter == 'n') {
            r = directed_numeric_order(x.numericKeys[numeric], y.numericKeys[numeric], true);
            ++numeric;
        } else {
            r = directed_text_order(x.textKeys[text], y.textKeys[text], true);
            ++text;
        }
        if (r != 0) return r < 0;
    }
    return false;
}

namespace {

using group_map = std::map<keyRecord, groupStats, group_key_less>;

// The first row sets shift to its own value, so its deviation is zero and later deviations stay
// small; avg holds the weighted sum until finish_group.
void start_group(groupStats& g, const std::vector<double>& row, const std::vector<int>& analysis, double w) {
    const std::size_t m = analysis.size();
    g.count = 1.0;
    g.sumWeight = w;
    g.sum.assign(m, 0.0);
    g.min.resize(m);
    g.max.resize(m);
    g.avg.resize(m);
    g.stdev.assign(m, 0.0);
    g.shift.resize(m);
    g.deviation_sum.assign(m, 0.0);
    g.deviation_squares.assign(m, 0.0);
    for (std::size_t i = 0; i < m; ++i) {
        const double x = row[static_cast<std::size_t>(analysis[i] - 1)];
        g.min[i] = g.max[i] = g.shift[i] = x;
        g.avg[i] = w * x;
    }
}

void add_row(groupStats& g, const std::vector<double>& row, const std::vector<int>& analysis, double w) {
    g.count += 1.0;
    g.sumWeight += w;
    for (std::size_t i = 0; i < analysis.size(); ++i) {
        const double x = row[static_cast<std::size_t>(analysis[i] - 1)];
        if (g.min[i] > x) g.min[i] = x;
        if (x > g.max[i]) g.max[i] = x;
        g.avg[i] += w * x;
        const double d = x - g.shift[i];
        g.deviation_sum[i] += w * d;
        g.deviation_squares[i] += (w * d) * d;
    }
}

// Adds the accumulators of b to a, moving b's deviations onto a's shift.
void merge_group(groupStats& a, const groupStats& b) {
    a.count += b.count;
    a.sumWeight += b.sumWeight;
    for (std::size_t i = 0; i < a.avg.size(); ++i) {
        if (a.min[i] > b.min[i]) a.min[i] = b.min[i];
        if (b.max[i] > a.max[i]) a.max[i] = b.max[i];
        a.avg[i] += b.avg[i];
        // Re-bases b's sums onto a's shift: x - a.shift = (x - b.shift) + delta. For example, b
        // holds 5 with weight 1, b.shift is 5 and a.shift is 2, so delta is 3; the squares gain 9
        // and the sum gains 3, which is exactly (5 - 2).
        const double delta = b.shift[i] - a.shift[i];
        a.deviation_squares[i] +=
            b.deviation_squares[i] + 2.0 * delta * b.deviation_sum[i] + b.sumWeight * delta * delta;
        a.deviation_sum[i] += b.deviation_sum[i] + b.sumWeight * delta;
    }
}

// Must run once per group: it overwrites avg with the mean, so a second call would divide again.
void finish_group(groupStats& g) {
    for (std::size_t i = 0; i < g.avg.size(); ++i) {
        g.sum[i] = g.avg[i];
        g.avg[i] = g.avg[i] / g.sumWeight;
        if (g.count > 1.0) {
            const double mean_deviation = g.deviation_sum[i] / g.sumWeight;
            // The weighted variance of the deviations, scaled by count/(count - 1) from the row
            // count rather than the weights. Example: values 1 and 3 with weight 1 give deviations
            // 0 and 2, so 4/2 - 1 = 1; times 2 this gives 2, and the stdev is √2.
            double v = (g.deviation_squares[i] / g.sumWeight - mean_deviation * mean_deviation) * g.count /
                       (g.count - 1.0);
            if (v < 0.0) v = 0.0;
            g.stdev[i] = std::sqrt(v);
        } else {
            g.stdev[i] = 0.0;
        }
    }
}

// One output row: keys, type, count, sum of weights, five values per analysis column.
std::vector<double> summary_row(const std::vector<double>& keys, double type, groupStats& stats) {
    finish_group(stats);
    const std::size_t m = stats.sum.size();
    std::vector<double> row;
    row.reserve(keys.size() + 3 + 5 * m);
    row.insert(row.end(), keys.begin(), keys.end());
    row.push_back(type);
    row.push_back(stats.count);
    row.push_back(stats.sumWeight);
    for (std::size_t i = 0; i < m; ++i) {
        row.push_back(stats.sum[i]);
        row.push_back(stats.min[i]);
        row.push_back(stats.max[i]);
        row.push_back(stats.avg[i]);
        row.push_back(stats.stdev[i]);
    }
    return row;
}

}  // namespace

void summarize_by_class(const row_matrix& table, const std::vector<int>& class_columns,
                        const std::vector<int>& analysis_columns, int weight_column, int nway, row_matrix& result) {
    const std::size_t k = class_columns.size();
    // Each subset of class columns gets a map of its own, so 16 columns already mean 65536 maps.
    if (k > static_cast<std::size_t>(max_class_columns)) throw velquor::error(too_many_class_columns);
    // Must precede any insertion: the comparator reads one letter per key position.
    groupKeyTypes.assign(k, 'N');
    const std::int64_t types = std::int64_t{1} << k;
    const bool all_types = nway != 1;
    // Only the complete crossing is kept unless every subset is asked for.
    std::vector<group_map> maps(all_types ? static_cast<std::size_t>(types) : 1);
    // The complete crossing is the last map: index 2^k - 1, with every type bit set, or index 0
    // when only one map exists.
    group_map& complete = maps.back();

    keyRecord key;
    key.numericKeys.resize(k);
    for (const std::vector<double>& row : table) {
        const double w = row[static_cast<std::size_t>(weight_column - 1)];
        for (std::size_t j = 0; j < k; ++j) key.numericKeys[j] = row[static_cast<std::size_t>(class_columns[j] - 1)];
        auto found = complete.find(key);
        if (found != complete.end())
            add_row(found->second, row, analysis_columns, w);
        else
            start_group(complete.emplace(key, groupStats{}).first->second, row, analysis_columns, w);
    }

    if (all_types) {
        for (const auto& [full_key, stats] : complete) {
            // Bit k - 1 - j of t keeps class column j. With k = 2, t = 0 zeroes both keys (the
            // grand total), t = 1 keeps column 2 and t = 2 keeps column 1; t = 3 is the complete
            // map, already filled.
            for (std::int64_t t = 0; t + 1 < types; ++t) {
                key.numericKeys = full_key.numericKeys;
                for (std::size_t j = 0; j < k; ++j)
                    if (((t >> (k - 1 - j)) & 1) == 0) key.numericKeys[j] = 0.0;
                group_map& target = maps[static_cast<std::size_t>(t)];
                auto found = target.find(key);
                if (found != target.end())
                    merge_group(found->second, stats);
                else
                    target.emplace(key, stats);
            }
        }
    }

    result.clear();
    for (std::size_t t = 0; t < maps.size(); ++t) {
        // Output runs type by type with keys ascending; the single-map case reports the complete
        // type 2^k - 1.
        const double type = all_types ? static_cast<double>(t) : static_cast<double>(types - 1);
        for (auto& [group_key, stats] : maps[t]) result.push_back(summary_row(group_key.numericKeys, type, stats));
    }
}

void summarize_by_group_number(const std::vector<int>& groups, const std::vector<const std::vector<double>*>& analysis,
                               const std::vector<double>& weights, row_matrix& result) {
    result.clear();
    const std::size_t n = groups.size(), m = analysis.size();
    if (n == 0) return;
    // Group numbers index the groups directly unless they spread far beyond the row count;
    // then they are first compressed to their ranks among the distinct numbers.
    const int largest = *std::max_element(groups.begin(), groups.end());
    std::vector<int> distinct;
    // For n = 10, a largest group of 35 is indexed directly (36 slots), while 36 or more, or any
    // negative largest, is compressed to ranks.
    if (largest < 0 || static_cast<std::size_t>(largest) >= 2 * n + 16) {
        distinct = groups;
        std::sort(distinct.begin(), distinct.end());
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    }
    const std::size_t slots = distinct.empty() ? static_cast<std::size_t>(largest) + 1 : distinct.size();
    std::vector<groupStats> stats(slots);
    std::vector<bool> seen(slots, false);
    // The helpers read analysis column c at 1-based position c of a row: one reused row.
    std::vector<int> columns(m);
    for (std::size_t i = 0; i < m; ++i) columns[i] = static_cast<int>(i + 1);
    std::vector<double> row(m);
    for (std::size_t r = 0; r < n; ++r) {
        // Ranks come from lower_bound on the sorted distinct numbers; every group number is
        // present there, so the search always lands on it.
        const std::size_t slot =
            distinct.empty() ? static_cast<std::size_t>(groups[r])
                             : static_cast<std::size_t>(std::lower_bound(distinct.begin(), distinct.end(), groups[r]) -
                                                        distinct.begin());
        for (std::size_t i = 0; i < m; ++i) row[i] = (*analysis[i])[r];
        if (seen[slot]) {
            add_row(stats[slot], row, columns, weights[r]);
        } else {
            start_group(stats[slot], row, columns, weights[r]);
            seen[slot] = true;
        }
    }
    std::vector<double> key(1);
    for (std::size_t s = 0; s < slots; ++s) {
        if (!seen[s]) continue;
        // The output key is the group number itself, not its slot.
        key[0] = distinct.empty() ? static_cast<double>(s) : static_cast<double>(distinct[s]);
        // Type 1 matches summarize_by_class with one class column and nway 1, where 2^1 - 1 = 1.
        result.push_back(summary_row(key, 1.0, stats[s]));
    }
}

void unique_levels(const std::vector<std::string>& values, std::map<std::string, int>& level_index,
                   std::vector<std::string>& levels) {
    level_index.clear();
    levels.clear();
    const std::set<std::string> distinct(values.begin(), values.end());
    int index = 0;
    for (const std::string& text : distinct) {
        level_index.emplace(text, index++);
        levels.push_back(text);
    }
}

class_groups summarize_classes(const std::string& column_kinds, const std::vector<int>& column_positions,
                               const row_matrix& numeric_block, const string_matrix& text_block, const row_matrix& x,
                               const std::vector<double>& weights, int n_way) {
    // m is taken from the first row, so x must not be empty.
    const std::size_t n = x.size(), k = column_kinds.size(), m = x[0].size();
    // Text class values enter the grouping as the index of their level.
    class_groups out;
    std::vector<std::vector<std::string>>& levels = out.levels;
    levels.resize(k);
    // Each working row holds the k class values, then the m analysis values, then the weight,
    // addressed as 1-based columns by summarize_by_class.
    row_matrix working(n, std::vector<double>(k + m + 1, 0.0));
    for (std::size_t j = 0; j < k; ++j) {
        const std::size_t position = static_cast<std::size_t>(column_positions[j]);
        if (column_kinds[j] == 'C') {
            std::vector<std::string> texts(n);
            for (std::size_t r = 0; r < n; ++r) texts[r] = text_block[r][position];
            std::map<std::string, int> index;
            unique_levels(texts, index, levels[j]);
            // The levels were built from these same texts, so find always succeeds.
            for (std::size_t r = 0; r < n; ++r) working[r][j] = index.find(texts[r])->second;
        } else {
            for (std::size_t r = 0; r < n; ++r) working[r][j] = numeric_block[r][position];
        }
    }
    for (std::size_t r = 0; r < n; ++r) {
        if (x[r].size() < m)
            throw velquor::error("The numbers of records in classVars, x, and weight must be the same");
        for (std::size_t i = 0; i < m; ++i) working[r][k + i] = x[r][i];
        working[r][k + m] = weights[r];
    }
    std::vector<int> class_columns(k), analysis_columns(m);
    for (std::size_t j = 0; j < k; ++j) class_columns[j] = static_cast<int>(j + 1);
    for (std::size_t i = 0; i < m; ++i) analysis_columns[i] = static_cast<int>(k + i + 1);
    summarize_by_class(working, class_columns, analysis_columns, static_cast<int>(k + m + 1), n_way, out.groups);
    return out;
}

}  // namespace velquor
