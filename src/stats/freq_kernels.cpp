/*
 * Counts how often each distinct value occurs and turns the counts into frequency rows. One-way
 * counting goes through an ordered std::map keyed with number_less or text_less, so the levels
 * come out sorted. counts_to_table then walks the map and adds cumulative columns.
 * count_label_levels decides once, for a whole vector of labels, whether to count them as numbers
 * or as texts. count_two_way counts each variable on its own, maps every value to its level index
 * by binary search, and tallies the joint cells.
 */
#include "stats/freq_kernels.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "core/text_numbers.h"

namespace velquor {

namespace {

// Walks an ordered map of counts into levels and the four-column table.
template <typename Key, typename Less>
void counts_to_table(const std::map<Key, std::int64_t, Less>& counts, std::size_t n, std::vector<Key>& levels,
                     row_matrix& table) {
    // Example: values {2, 1, 2} give levels {1, 2} and rows {1, 1/3, 1, 1/3} and {2, 2/3, 3, 1}. n
    // is the value count, so the last cumulative share is 1 whenever the counts add up to n.
    levels.clear();
    levels.reserve(counts.size());
    table.assign(counts.size(), std::vector<double>(4, 0.0));
    const double total = static_cast<double>(n);
    std::int64_t running = 0;
    std::size_t i = 0;
    for (const auto& [level, count] : counts) {
        levels.push_back(level);
        running += count;
        const double c = static_cast<double>(count), cum = static_cast<double>(running);
        table[i++] = {c, c / total, cum, cum / total};
    }
}

// Positions of each value's level, through a sorted copy of the values and a binary search:
// no per-value allocation, O(n log n).
template <typename Key, typename Less>
std::vector<std::size_t> level_positions(const std::vector<Key>& values, const std::vector<Key>& levels, Less less) {
    // Each value's index in levels comes from std::lower_bound. levels must be sorted by the same
    // comparator and must contain every value, which holds when they come from count_levels on the
    // same values.
    std::vector<std::size_t> positions(values.size());
    for (std::size_t k = 0; k < values.size(); ++k)
        positions[k] = static_cast<std::size_t>(std::lower_bound(levels.begin(), levels.end(), values[k], less) -
                                                levels.begin());
    return positions;
}

// Numbers order by less-than, so 0 and -0 are one level; a NaN goes last, all NaNs one level.
struct number_less {
    bool operator()(double a, double b) const {
        // A NaN is never less than anything, and any number is less than a NaN; two NaNs are
        // therefore equivalent, and lower_bound places a NaN at the NaN level.
        if (a != a) return false;
        if (b != b) return true;
        return a < b;
    }
};

struct text_less {
    bool operator()(const std::string& a, const std::string& b) const { return a.compare(b) < 0; }
};

template <typename Key, typename Less>
void count_levels(const std::vector<Key>& values, std::vector<Key>& levels, row_matrix& table) {
    std::map<Key, std::int64_t, Less> counts;
    // try_emplace inserts a zero count for a new level, so one increment serves both new and
    // repeated values.
    for (const Key& v : values) ++counts.try_emplace(v, 0).first->second;
    counts_to_table(counts, values.size(), levels, table);
}

}  // namespace

void count_numeric_levels(const std::vector<double>& values, std::vector<double>& levels, row_matrix& table) {
    count_levels<double, number_less>(values, levels, table);
}

void count_text_levels(const std::vector<std::string>& values, std::vector<std::string>& levels, row_matrix& table) {
    count_levels<std::string, text_less>(values, levels, table);
}

label_levels count_label_levels(const std::vector<std::string>& labels) {
    label_levels l;
    // The test stops at the first label that is not a number; an empty label vector stays numeric
    // and yields empty levels.
    for (const std::string& label : labels)
        if (!is_number_string(label)) {
            l.numeric = false;
            break;
        }
    if (l.numeric) {
        l.numbers.resize(labels.size());
        for (std::size_t i = 0; i < labels.size(); ++i) l.numbers[i] = vq_atof(labels[i].c_str());
        count_numeric_levels(l.numbers, l.numeric_levels, l.table);
    } else {
        count_text_levels(labels, l.text_levels, l.table);
    }
    return l;
}

two_way_counts count_two_way(const std::vector<std::string>& x1_texts, const std::vector<double>& x1_numbers,
                             const std::vector<std::string>& x2_texts, const std::vector<double>& x2_numbers,
                             std::string kinds) {
    // A missing letter is padded with 'N' and any letters past two are ignored; any letter other
    // than 'C' counts as numeric.
    kinds.resize(2, 'N');
    two_way_counts out;
    row_matrix table;
    auto side = [&table](char kind, const std::vector<std::string>& texts, const std::vector<double>& numbers,
                         std::vector<std::string>& text_levels, std::vector<double>& numeric_levels,
                         std::vector<double>& totals, std::size_t& n_levels) {
        // table is shared by both sides and reused; only its Freq column survives into the totals.
        std::vector<std::size_t> positions;
        if (kind == 'C') {
            count_text_levels(texts, text_levels, table);
            positions = level_positions(texts, text_levels, text_less{});
        } else {
            count_numeric_levels(numbers, numeric_levels, table);
            positions = level_positions(numbers, numeric_levels, number_less{});
        }
        totals.resize(table.size());
        for (std::size_t i = 0; i < table.size(); ++i) totals[i] = table[i][0];
        n_levels = table.size();
        return positions;
    };
    std::size_t l1 = 0, l2 = 0;
    const std::vector<std::size_t> p1 =
        side(kinds[0], x1_texts, x1_numbers, out.x1_text_levels, out.x1_numeric_levels, out.row_totals, l1);
    const std::vector<std::size_t> p2 =
        side(kinds[1], x2_texts, x2_numbers, out.x2_text_levels, out.x2_numeric_levels, out.column_totals, l2);
    out.counts.assign(l1, std::vector<double>(l2, 0.0));
    // Only the first min(length) pairs are tallied, so counts[i][j] counts positions k where x1
    // sits at level i and x2 at level j.
    const std::size_t n = std::min(p1.size(), p2.size());
    for (std::size_t k = 0; k < n; ++k) out.counts[p1[k]][p2[k]] += 1.0;
    return out;
}

}  // namespace velquor
