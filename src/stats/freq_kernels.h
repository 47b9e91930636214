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

// kinds: two letters, 'C' for a text variable and 'N' for a numeric one. Only the inputs and
// level vectors of each variable's own kind are read or written. The two variables must have
// the same length.
void count_two_way(const std::vector<std::string>& x1_texts, const std::vector<double>& x1_numbers,
                   const std::vector<std::string>& x2_texts, const std::vector<double>& x2_numbers, std::string kinds,
                   std::vector<std::string>& x1_text_levels, std::vector<double>& x1_numeric_levels,
                   std::vector<std::string>& x2_text_levels, std::vector<double>& x2_numeric_levels,
                   std::vector<double>& row_totals, std::vector<double>& column_totals, row_matrix& counts);

}  // namespace velquor
