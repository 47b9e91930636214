// Counting kernels: one-way counts of numeric or text values, and joint counts of two
// variables. Levels come out ascending (texts in unsigned byte order).
#pragma once

#include <string>
#include <vector>

#include "core/row_matrix.h"

namespace velquor {

// table: one row per level (Freq, Freq / N, CumFreq, CumFreq / N), N the number of values.
void count_numeric_levels(const std::vector<double>& values, std::vector<double>& levels, row_matrix& table);
void count_text_levels(const std::vector<std::string>& values, std::vector<std::string>& levels, row_matrix& table);

// Labels counted by their levels: as numbers (atof of each) when every label wholly reads as a
// number, else as texts. Only the numbers and levels of the kind taken are filled.
struct label_levels {
    bool numeric = true;
    std::vector<double> numbers;
    std::vector<double> numeric_levels;
    std::vector<std::string> text_levels;
    row_matrix table;
};
label_levels count_label_levels(const std::vector<std::string>& labels);

// The levels of each variable (those of its own kind; the others stay empty), the count of each
// level, and the joint counts: counts[i][j] for level i of x1 and level j of x2.
struct two_way_counts {
    std::vector<std::string> x1_text_levels;
    std::vector<double> x1_numeric_levels;
    std::vector<std::string> x2_text_levels;
    std::vector<double> x2_numeric_levels;
    std::vector<double> row_totals, column_totals;
    row_matrix counts;
};

// kinds: two letters, 'C' for a text variable and 'N' for a numeric one. Only the inputs of
// each variable's own kind are read. The two variables must have the same length.
two_way_counts count_two_way(const std::vector<std::string>& x1_texts, const std::vector<double>& x1_numbers,
                             const std::vector<std::string>& x2_texts, const std::vector<double>& x2_numbers,
                             std::string kinds);

}  // namespace velquor
