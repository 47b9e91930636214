// One-way frequency reports: one block per variable, stacked under a title.
#pragma once

#include <string>
#include <vector>

#include "platform/xlw/CellMatrix.h"

namespace velquor {

// The block of one variable: header row, one row per level, an optional "Missing" row and a
// blank row. Numeric when every value reads wholly as a number.
void build_freq_table(std::string name, const std::vector<std::string>& values, const int& missing,
                      const int& includeMissing, CellMatrix& block);

// "Frequency tables", a blank row, then the blocks of the variables in order.
void build_freq_report(const std::vector<std::string>& names, const std::vector<std::vector<std::string>>& values,
                       const std::vector<int>& missing, const int& includeMissing, CellMatrix& result);

// includeMissing as 0 (default) or 1; anything else "Input includeMissing must be 0 or 1".
int read_include_missing(const CellMatrix& includeMissing);

}  // namespace velquor
