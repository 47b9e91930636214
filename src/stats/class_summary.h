// Weighted statistics of analysis columns in the groups that class columns form, for the
// complete crossing of the class columns or for every subset of them (a type per subset).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "data/key_sort.h"

namespace velquor {

// One key letter per key position ('N' or 'n' numeric, any other text), read by
// compare_group_keys; summarize_by_class sets it to one 'N' per class column.
extern std::string groupKeyTypes;

// Ascending on every position, a NaN after every number.
bool compare_group_keys(const keyRecord& x, const keyRecord& y);

struct group_key_less {
    bool operator()(const keyRecord& x, const keyRecord& y) const { return compare_group_keys(x, y); }
};

struct groupStats {
    double count = 0.0;
    double sumWeight = 0.0;
    std::vector<double> sum, min, max, avg, stdev;
    // Per analysis column: the group's first value and the weighted sums of the deviations from
    // it and of their squares, from which the variance is taken without cancellation.
    std::vector<double> shift, deviation_sum, deviation_squares;
};

// The largest number of class columns: every subset of them is a type with a map of its own.
constexpr int max_class_columns = 16;
extern const char* const too_many_class_columns;

// Columns are 1-based and must exist in every row. nway 1: only the complete crossing; any
// other value: every type 0 to 2^k - 1. Rows: keys (0 where a class column takes no part),
// type, count, sum of weights, then per analysis column sum, min, max, mean, stdev.
// More than max_class_columns class columns throw a message.
void summarize_by_class(const row_matrix& table, const std::vector<int>& class_columns,
                        const std::vector<int>& analysis_columns, int weight_column, int nway, row_matrix& result);

// summarize_by_class of one class column whose keys are whole numbers 0 and up given apart (as
// rank_groups_of gives them), with the analysis columns and the weights as plain vectors of the
// same length: the same rows (type 1), groups ascending, with no table of rows built.
void summarize_by_group_number(const std::vector<int>& groups, const std::vector<const std::vector<double>*>& analysis,
                               const std::vector<double>& weights, row_matrix& result);

// summarize_by_class of class columns each numeric or text (column_kinds 'N' or 'C', column j at
// column_positions[j] of numeric_block or text_block), analysis columns x and weights: a text
// class value enters as the index of its level among levels[j] (empty for a numeric column).
// The class columns take the first k key positions, in order. x has at least one row, and every
// row needs the width of the first; one shorter throws.
struct class_groups {
    std::vector<std::vector<std::string>> levels;
    row_matrix groups;
};
class_groups summarize_classes(const std::string& column_kinds, const std::vector<int>& column_positions,
                               const row_matrix& numeric_block, const string_matrix& text_block, const row_matrix& x,
                               const std::vector<double>& weights, int n_way);

// The distinct texts in byte order, and each text's 0-based index among them.
void unique_levels(const std::vector<std::string>& values, std::map<std::string, int>& level_index,
                   std::vector<std::string>& levels);

}  // namespace velquor
